# A small OData service over Atom, with versions on its entries, pages with skip tokens, error documents and property
# URLs. It keeps its customers in memory. Usage: odata_service.py PORT
import re
import sys
from urllib.parse import quote
from xml.etree import ElementTree

from flask import Flask, Response, request

ATOM = 'http://www.w3.org/2005/Atom'
DATA = 'http://schemas.microsoft.com/ado/2007/08/dataservices'
META = DATA + '/metadata'
DECLARATIONS = f'xmlns="{ATOM}" xmlns:d="{DATA}" xmlns:m="{META}"'
PAGE = 2

app = Flask('odata')
customers = {
    'A B': {'Name': 'A B', 'Note': '', 'Code': None, 'Pad': '  two  '},
    'C': {'Name': 'C', 'Note': 'c', 'Code': 'x', 'Pad': ''},
    'D': {'Name': 'D', 'Note': 'd', 'Code': None, 'Pad': ' '},
}
versions = {key: 1 for key in customers}


def escape(text):
    return text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;').replace('"', '&quot;')


def etag(key):
    return f'W/"{versions[key]}"'


def entry(key, declare=False):
    link = "Customers('" + quote(key) + "')"
    properties = ''.join(f'<d:{name} m:null="true"/>' if value is None else f'<d:{name}>{escape(value)}</d:{name}>'
                         for name, value in sorted(customers[key].items()))
    return (f'<entry {DECLARATIONS if declare else ""} m:etag="{escape(etag(key))}"><id>{escape(link)}</id>'
            f'<title type="text">{escape(key)}</title><link rel="edit" href="{escape(link)}"/>'
            f'<content type="application/xml"><m:properties>{properties}</m:properties></content></entry>')


def atom(body, status=200, headers=None):
    return Response('<?xml version="1.0" encoding="utf-8"?>' + body, status, headers or {},
                    content_type='application/atom+xml')


def error(status, code, message):
    return Response(f'<?xml version="1.0"?><m:error xmlns:m="{META}"><m:code>{code}</m:code>'
                    f'<m:message>{escape(message)}</m:message></m:error>', status, content_type='application/xml')


def read_properties(body):
    found = {}
    root = ElementTree.fromstring(body)
    if root.tag.startswith(f'{{{DATA}}}'):
        return {root.tag.split('}')[1]: None if root.get(f'{{{META}}}null') == 'true' else (root.text or '')}
    holder = root if root.tag == f'{{{META}}}properties' else root.find(f'.//{{{META}}}properties')
    for element in (holder if holder is not None else []):
        name = element.tag.split('}')[1]
        found[name] = None if element.get(f'{{{META}}}null') == 'true' else (element.text or '')
    return found


def version_holds(key):
    return request.headers.get('If-Match') in ('*', etag(key))


@app.get('/svc/$metadata')
def metadata():
    with open(sys.argv[0].replace('odata_service.py', 'metadata.xml')) as document:
        return Response(document.read(), content_type='application/xml')


@app.get('/bad/$metadata')
def bad_metadata():
    with open(sys.argv[0].replace('odata_service.py', 'metadata.xml')) as document:
        return Response(document.read().replace('ToRole="Orders"', 'ToRole="Gone"'), content_type='application/xml')


@app.get('/svc/Broken')
def broken():
    return error(200, 'E42', 'The service is broken.')


@app.get('/svc/Cut')
def cut():
    whole = f'<feed {DECLARATIONS}>' + entry('C') + '</feed>'
    return atom(whole[:len(whole) // 2])


@app.route('/svc/<path:resource>', methods=['GET', 'POST', 'PUT', 'PATCH', 'MERGE', 'DELETE'])
def customer(resource):
    found = re.fullmatch(r"Customers(?:\('(.*)'\))?(?:/(\w+))?", resource)
    if not found:
        return error(404, 'NotFound', 'No resource ' + resource)
    key, member = found.groups()
    if key is None:
        if request.method == 'POST':
            values = read_properties(request.get_data())
            key = values.get('Name') or 'New'
            customers[key] = values
            versions[key] = 1
            return atom(entry(key, True), 201, {'ETag': etag(key)})
        keys = sorted(customers)
        token = request.args.get('$skiptoken')
        start = 0
        if token is not None:
            number = re.fullmatch(r"'p,(\d+)'", token)
            if not number:
                return error(400, 'BadToken', 'Not a token: ' + token)
            start = int(number.group(1))
        page = keys[start:start + PAGE]
        more = ''
        if start + PAGE < len(keys):
            more = (f'<link rel="next" href="Customers?$filter={quote(request.args.get("$filter", ""))}'
                    f'&amp;$skiptoken=%27p%2C{start + PAGE}%27"/>')
        return atom(f'<feed {DECLARATIONS}><title>Customers</title>' + ''.join(entry(k) for k in page) + more + '</feed>')
    if key not in customers:
        return error(404, 'NotFound', 'No customer ' + key)
    if request.method == 'GET':
        return atom(entry(key, True), 200, {'ETag': etag(key)})
    if not version_holds(key):
        return error(412, 'Stale', 'The version is not ' + str(request.headers.get('If-Match')))
    if request.method == 'DELETE':
        del customers[key]
        return Response(status=204)
    values = read_properties(request.get_data())
    if member:
        if member not in values or member not in customers[key]:
            return error(400, 'BadMember', 'No such member')
        customers[key][member] = values[member]
    elif request.method == 'PUT':
        if set(values) != set(customers[key]):
            return error(400, 'Incomplete', 'A PUT names every property: ' + ','.join(sorted(values)))
        customers[key] = values
    else:
        customers[key].update(values)
    versions[key] += 1
    return Response(status=204, headers={'ETag': etag(key)})


app.run('127.0.0.1', int(sys.argv[1]))
