"""A small news server for the tests, for several clients at once (RFC 3977, RFC 4642, RFC 4643, and XOVER of RFC 2980).

Arguments: port, chain file, key file. It has one group, misc.test, which holds the articles below and takes posts.
STARTTLS upgrades the connection, and AUTHINFO takes ann with sesame. BODY of the article <cut@example.com> stops in
the middle and closes the connection.
"""

import socketserver
import ssl
import sys

port, chain, key = sys.argv[1:]

ARTICLES = [
    b"From: ann@example.com\r\nNewsgroups: misc.test\r\nSubject: folded\r\nMessage-ID: <1@example.com>\r\n"
    b"References: <0@example.com>\r\n <00@example.com>\r\n\r\nfirst line\r\n.dot line\r\n",
    b"From: bob@example.com\r\nNewsgroups: misc.test\r\nSubject: " + b"s" * 9000 + b"\r\n"
    b"Message-ID: <2@example.com>\r\n\r\nlong subject\r\n",
    b"From: cy@example.com\r\nNewsgroups: misc.test\r\nSubject: cut\r\nMessage-ID: <cut@example.com>\r\n\r\n"
    + b"body line\r\n" * 50,
]


def header(article, name):
    head = article.split(b"\r\n\r\n", 1)[0].decode()
    value = None
    for line in head.split("\r\n"):
        if line[:1] in (" ", "\t") and value is not None:
            value += line
        elif line.lower().startswith(name.lower() + ":"):
            value = line.split(":", 1)[1].strip()
        elif value is not None:
            break
    return value or ""


def stuffed(text):
    lines = text.split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return b"".join((b"." + line if line.startswith(b".") else line) + b"\r\n" for line in lines) + b".\r\n"


class Session(socketserver.StreamRequestHandler):
    def reply(self, line, block=None):
        self.wfile.write(line.encode() + b"\r\n" + (stuffed(block) if block is not None else b""))
        self.wfile.flush()

    def find(self, argument):
        for number, article in enumerate(ARTICLES, 1):
            if argument in (str(number), header(article, "Message-ID")):
                return number, article
        return None, None

    def handle(self):
        self.user = None
        self.reply("200 test news server ready")
        while True:
            line = self.rfile.readline()
            if not line:
                return
            words = line.decode("utf-8", "replace").rstrip("\r\n").split(" ")
            verb, arguments = words[0].upper(), words[1:]
            if verb == "QUIT":
                return self.reply("205 bye")
            getattr(self, "command_" + verb, self.unknown)(arguments)

    def unknown(self, arguments):
        self.reply("500 unknown command")

    def command_CAPABILITIES(self, arguments):
        self.reply("101 capabilities follow", b"VERSION 2\r\nREADER\r\nPOST\r\nSTARTTLS\r\nAUTHINFO USER\r\nOVER\r\n")

    def command_MODE(self, arguments):
        self.reply("200 reader mode, posting allowed")

    def command_STARTTLS(self, arguments):
        self.reply("382 continue with TLS negotiation")
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(chain, key)
        self.connection = context.wrap_socket(self.connection, server_side=True)
        self.rfile = self.connection.makefile("rb")
        self.wfile = self.connection.makefile("wb")

    def command_AUTHINFO(self, arguments):
        kind, value = (arguments + ["", ""])[:2]
        if kind.upper() == "USER":
            self.user = value
            return self.reply("381 password required")
        if kind.upper() == "PASS" and self.user == "ann" and value == "sesame":
            return self.reply("281 authentication accepted")
        self.reply("481 authentication failed")

    def command_LIST(self, arguments):
        self.reply("215 list follows", b"misc.test %d 1 y\r\n" % len(ARTICLES))

    def command_GROUP(self, arguments):
        if arguments[:1] != ["misc.test"]:
            return self.reply("411 no such group")
        self.reply("211 %d 1 %d misc.test" % (len(ARTICLES), len(ARTICLES)))

    def command_OVER(self, arguments):
        lines = b""
        for number, article in enumerate(ARTICLES, 1):
            fields = [str(number)] + [header(article, name) for name in
                                      ("Subject", "From", "Date", "Message-ID", "References")]
            fields += [str(len(article)), str(article.split(b"\r\n\r\n", 1)[1].count(b"\r\n"))]
            lines += "\t".join(fields).encode() + b"\r\n"
        self.reply("224 overview follows", lines)

    command_XOVER = command_OVER

    def send_article(self, arguments, code, part):
        number, article = self.find(arguments[0] if arguments else "")
        if article is None:
            return self.reply("430 no such article")
        head, body = article.split(b"\r\n\r\n", 1)
        status = "%d %d %s" % (code, number, header(article, "Message-ID"))
        if part == "body" and header(article, "Message-ID") == "<cut@example.com>":
            self.wfile.write(status.encode() + b"\r\n" + body[: len(body) // 2])
            self.wfile.flush()
            self.connection.shutdown(2)
            raise ConnectionAbortedError
        self.reply(status, {"article": article, "head": head + b"\r\n", "body": body}[part])

    def command_ARTICLE(self, arguments):
        self.send_article(arguments, 220, "article")

    def command_HEAD(self, arguments):
        self.send_article(arguments, 221, "head")

    def command_BODY(self, arguments):
        self.send_article(arguments, 222, "body")

    def command_POST(self, arguments):
        self.reply("340 send article to be posted")
        article = b""
        while True:
            line = self.rfile.readline()
            if line in (b".\r\n", b""):
                break
            article += line[1:] if line.startswith(b".") else line
        if not header(article, "Message-ID"):
            article = b"Message-ID: <%d@posted.example.com>\r\n" % (len(ARTICLES) + 1) + article
        ARTICLES.append(article)
        self.reply("240 article %d received" % len(ARTICLES))


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True

    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], (ConnectionError, ssl.SSLError)):
            super().handle_error(request, client_address)


Server(("127.0.0.1", int(port)), Session).serve_forever()
