"""An OAuth 2.0 server built on Authlib, with one client and one resource:  authorization_server.py PORT

The user consents unless the scope is "refuse". The scope of a device request lists what its polls are told.
"""
import os
import secrets
import sys

os.environ["AUTHLIB_INSECURE_TRANSPORT"] = "1"

from authlib.integrations.flask_oauth2 import AuthorizationServer, ResourceProtector
from authlib.oauth2 import rfc6749, rfc6750, rfc8628
from flask import Flask, request

codes, access_tokens, refresh_tokens, devices = {}, {}, {}, {}


def awkward_secret(*_args, **_kwargs):
    return secrets.token_hex(8) + "+/~="


class Client(rfc6749.ClientMixin):
    def get_client_id(self):
        return "app"

    def check_client_secret(self, secret):
        return secret == "s3cret &=+"

    def get_allowed_scope(self, scope):
        return scope

    def check_redirect_uri(self, uri):
        return uri.startswith(("http://localhost:", "https://app.example/"))

    def check_endpoint_auth_method(self, method, endpoint):
        return method == ("client_secret_post" if endpoint == "token" else "none")

    def check_response_type(self, response_type):
        return response_type == "code"

    def check_grant_type(self, _grant_type):
        return True


class Credential:
    """A code or a token."""

    def __init__(self, scope, redirect_uri=None):
        self.scope, self.redirect_uri = scope, redirect_uri

    def get_scope(self):
        return self.scope

    def get_redirect_uri(self):
        return self.redirect_uri

    def get_expires_in(self):
        return 3600

    def check_client(self, _client):
        return True

    def is_expired(self):
        return False

    def is_revoked(self):
        return False


class CodeGrant(rfc6749.grants.AuthorizationCodeGrant):
    generate_authorization_code = awkward_secret

    def save_authorization_code(self, code, request):
        codes[code] = Credential(request.scope, request.redirect_uri)

    def query_authorization_code(self, code, _client):
        return codes.pop(code, None)

    def delete_authorization_code(self, _code):
        """Querying has used it up."""

    def authenticate_user(self, _code):
        return "ann"


class RefreshGrant(rfc6749.grants.RefreshTokenGrant):
    TOKEN_ENDPOINT_AUTH_METHODS = ["client_secret_post"]
    INCLUDE_NEW_REFRESH_TOKEN = True

    def authenticate_refresh_token(self, token):
        return refresh_tokens.pop(token, None)

    def authenticate_user(self, _credential):
        return "ann"

    def revoke_old_credential(self, credential):
        del access_tokens[credential.access_token]


class DeviceEndpoint(rfc8628.DeviceAuthorizationEndpoint):
    INTERVAL = 1

    def get_verification_uri(self):
        return "https://server.example/activate"

    def generate_user_code(self):
        return "WDJB-MJHT"

    def save_device_credential(self, client_id, scope, data):
        devices[data["device_code"]] = rfc8628.DeviceCredentialDict(data, client_id=client_id, steps=scope.split())


class DeviceGrant(rfc8628.DeviceCodeGrant):
    def query_device_credential(self, device_code):
        self.step = devices[device_code]["steps"].pop(0)
        return devices[device_code]

    def query_user_grant(self, _user_code):
        return {"grant": ("ann", True), "deny": ("ann", False)}.get(self.step)

    def should_slow_down(self, _credential):
        return self.step == "slow"


class Validator(rfc6750.BearerTokenValidator):
    def authenticate_token(self, token):
        return access_tokens.get(token)


def save_token(token, _request):
    credential = Credential(token.get("scope"))
    credential.access_token = token["access_token"]
    access_tokens[token["access_token"]] = refresh_tokens[token["refresh_token"]] = credential


app = Flask(__name__)
app.config.update(OAUTH2_ACCESS_TOKEN_GENERATOR=awkward_secret, OAUTH2_REFRESH_TOKEN_GENERATOR=awkward_secret)
server = AuthorizationServer(app, lambda client_id: Client() if client_id == "app" else None, save_token)
for grant in CodeGrant, RefreshGrant, DeviceGrant:
    server.register_grant(grant)
server.register_endpoint(DeviceEndpoint)
protected = ResourceProtector()
protected.register_token_validator(Validator())


@app.get("/authorize")
def authorize():
    return server.create_authorization_response(grant_user=None if request.args.get("scope") == "refuse" else "ann")


@app.post("/device")
def device():
    return server.create_endpoint_response(DeviceEndpoint.ENDPOINT_NAME)


@app.post("/token")
def issue_token():
    return server.create_token_response()


@app.get("/resource")
@protected()
def resource():
    return "the resource"


app.run("127.0.0.1", int(sys.argv[1]))
