"""A real FTP server (pyftpdlib) on a loopback port, serving one folder to one user.

Arguments: port, folder, "none" or "explicit", certificate chain, key, and "ipv6" to listen on ::1 as well. With
"explicit" the server demands AUTH TLS before the login and TLS on every data connection.
"""
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

port, folder, tls, chain, key = sys.argv[1:6]
ipv6 = sys.argv[6:7] == ["ipv6"]

authorizer = DummyAuthorizer()
authorizer.add_user("ann", "open sesame", folder, perm="elradfmwMT")

if tls == "explicit":
    class Handler(TLS_FTPHandler):
        pass

    Handler.certfile = chain
    Handler.keyfile = key
    Handler.tls_control_required = True
    Handler.tls_data_required = True
else:
    class Handler(FTPHandler):
        pass

Handler.authorizer = authorizer
Handler.permit_foreign_addresses = False
Handler.banner = "pyftpdlib ready"

if ipv6:
    # Both share the one loop that serve_forever runs.
    FTPServer(("::1", int(port)), Handler)
server = FTPServer(("127.0.0.1", int(port)), Handler)
server.serve_forever()
