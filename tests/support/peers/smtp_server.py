"""aiosmtpd for the tests; see smtp_server.h. Arguments: port, folder, none|starttls|implicit, chain file, key file."""

import asyncio
import email
import email.policy
import hmac
import itertools
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult

USER, PASSWORD = b"ann", b"open sesame"
port, folder, tls, chain, key = sys.argv[1:]


def field(value):
    """A length, a colon and the bytes."""
    if not isinstance(value, bytes):
        value = str(value or "").encode("utf-8", "surrogateescape")
    return b"%d:%b" % (len(value), value)


def sequence(items, write=field):
    items = list(items)
    return field(len(items)) + b"".join(map(write, items))


def describe(part):
    texts = (part.get_content_type(), part.get_content_charset(), part.get_filename(), part.get_payload(decode=True))
    return (b"".join(map(field, texts))
            + sequence(part.items(), lambda header: field(header[0]) + field(header[1]))
            + sequence(part.get_payload() if part.is_multipart() else [], describe))


def defects(message):
    for part in message.walk():
        yield from part.defects
        for value in part.values():
            yield from value.defects


def verdict(user, proven):
    return AuthResult(success=user == USER and proven, handled=False, auth_data=user)


class Handler:
    numbers = itertools.count()

    async def handle_RCPT(self, server, session, envelope, address, options):
        if "refused" in address:
            return "550 No such user"
        if "@limited." in address and sum("@limited." in taken for taken in envelope.rcpt_tos) == 2:
            return "452 4.5.3 Too many recipients"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        tree = describe(message)
        secure = server.transport.get_extra_info("ssl_object") is not None
        with open(os.path.join(folder, str(next(self.numbers))), "wb") as out:
            out.write(field(envelope.mail_from) + sequence(envelope.rcpt_tos) + field(session.auth_data)
                      + field(secure) + field(envelope.original_content) + sequence(map(repr, defects(message))) + tree)
        return "250 Taken"

    async def auth_CRAM__MD5(self, server, arguments):
        challenge = b"<%b@localhost>" % os.urandom(8).hex().encode()
        user, _, digest = (await server.challenge_auth(challenge)).partition(b" ")
        return verdict(user, digest.decode() == hmac.new(PASSWORD, challenge, "md5").hexdigest())

    async def auth_NTLM(self, server, arguments):
        from base64 import b64decode
        from impacket import ntlm

        negotiate = ntlm.NTLMAuthNegotiate()
        negotiate.fromString(b64decode(arguments[1]))
        flags, nonce = negotiate["flags"], os.urandom(8)
        challenge = b"NTLMSSP\0\2\0\0\0" + bytes(8) + flags.to_bytes(4, "little") + nonce + bytes(16)
        answer = ntlm.NTLMAuthChallengeResponse()
        answer.fromString(await server.challenge_auth(challenge))
        expected, _, _ = ntlm.computeResponseNTLMv1(flags, nonce, answer["lanman"][:8], b"", "", USER.decode(),
                                                    PASSWORD.decode(), use_ntlmv2=False)
        return verdict(answer["user_name"].replace(b"\0", b""), answer["ntlm"] == expected)


def check_password(server, session, envelope, mechanism, given):
    return verdict(given.login, given.password == PASSWORD)


async def serve():
    context = None
    if tls != "none":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(chain, key)

    def session():
        return SMTP(Handler(), hostname="localhost", data_size_limit=None, authenticator=check_password,
                    auth_require_tls=False, tls_context=context if tls == "starttls" else None)

    server = await asyncio.get_running_loop().create_server(session, "127.0.0.1", int(port),
                                                            ssl=context if tls == "implicit" else None)
    await server.serve_forever()


asyncio.run(serve())
