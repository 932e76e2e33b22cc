# A document/literal SOAP 1.1 service that validates what it receives, on 127.0.0.1 and the port in argv[1].
import sys
from wsgiref.simple_server import WSGIRequestHandler, make_server

from spyne import Application, Array, Fault, Integer, ServiceBase, Unicode, rpc
from spyne.protocol.soap import Soap11
from spyne.server.wsgi import WsgiApplication


class Calls(ServiceBase):
    @rpc(Unicode, _returns=Unicode)
    def Echo(ctx, text):
        return text

    @rpc(Integer, Integer, _returns=Integer)
    def Add(ctx, a, b):
        return a + b

    @rpc(Integer, Integer, _returns=Integer)
    def Divide(ctx, a, b):
        if b == 0:
            raise Fault(faultcode='Client.Zero', faultstring='Division by zero', faultactor='urn:divider')
        return a // b

    @rpc(Array(Unicode), _returns=Unicode)
    def Join(ctx, items):
        return ','.join(items or [])

    @rpc(Unicode)
    def Notify(ctx, text):
        pass


class Quiet(WSGIRequestHandler):
    def log_message(self, *args):
        pass


application = Application([Calls], tns='urn:corvane:test', in_protocol=Soap11(validator='lxml'),
                          out_protocol=Soap11())
make_server('127.0.0.1', int(sys.argv[1]), WsgiApplication(application), handler_class=Quiet).serve_forever()
