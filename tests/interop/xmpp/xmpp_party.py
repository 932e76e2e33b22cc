"""The other user of an XMPP conversation, on slixmpp, driven by a test.

    xmpp_party.py PORT CA_FILE ADDRESS PASSWORD CONTROL FOLDER

It logs in over STARTTLS to 127.0.0.1:PORT, trusting CA_FILE, and reads commands, one a line, from the named pipe
CONTROL; received files go to FOLDER. Commands and the events that it prints on its output are lines of the same
form: a name, then fields "key=value", all separated by tabs, with tab, line feed, carriage return and backslash in
values written as \\t, \\n, \\r and \\\\.

Each command starts at once, beside those still running. Commands:
    message to= [body=] [subject=] [thread=] [type=chat] [id=] [receipt=1]
    presence [to=] [type=] [show=] [status=]
    raw xml=                        sends the text as it is (the answer to an iq whose id starts with "raw" shows
                                    as the event "iq")
    echo on=1|0                     answers each message with its body, subject and thread (off at the start)
    files accept=1|0                takes up or declines offered files (accepted at the start)
    subscriptions accept=1|0        accepts or refuses subscription requests (accepted at the start)
                                    (each of these three says "switched" once it holds)
    send_file to= path= [name=] [block_size=4096]
    quit

Events:
    online jid=
    message from= to= type= id= body= subject= thread= receipt_requested=0|1 [error=]
    receipt from= id=
    presence from= type= show= status=      type as slixmpp reads it: "available", "subscribe" and the like, or the
                                            show of an available presence that has one
    file_offer from= name= size= sid=
    file from= name= size= sha256= path=
    file_sent to= name= result=ok|refused|failed [condition=]
    iq xml=
    switched name= on=1|0
    failed text=
"""

import asyncio
import hashlib
import os
import sys
import threading
import uuid

import slixmpp
from slixmpp.exceptions import IqError, IqTimeout
from slixmpp.xmlstream.handler import Callback, CoroutineCallback
from slixmpp.xmlstream.matcher import MatchXPath, StanzaPath
from slixmpp.xmlstream.matcher.base import MatcherBase

IBB = "http://jabber.org/protocol/ibb"
ESCAPES = {"\t": "\\t", "\n": "\\n", "\r": "\\r", "\\": "\\\\"}
UNESCAPES = {"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}


def escape(text):
    return "".join(ESCAPES.get(c, c) for c in str(text))


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append(UNESCAPES.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def report(_event, **fields):
    line = "\t".join([_event] + [f"{key}={escape(value)}" for key, value in fields.items()])
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def parse(line):
    parts = line.rstrip("\n").split("\t")
    fields = {}
    for part in parts[1:]:
        key, _, value = part.partition("=")
        fields[key] = unescape(value)
    return parts[0], fields


class RawAnswer(MatcherBase):
    """The answer to an iq that the command "raw" sent, when its id starts with "raw"."""

    def match(self, stanza):
        return stanza.name == "iq" and stanza["type"] in ("result", "error") and stanza["id"].startswith("raw")


class Party(slixmpp.ClientXMPP):
    def __init__(self, address, password, folder):
        super().__init__(address, password)
        self.folder = folder
        self.echo = False
        self.accept_files = True
        self.offers = {}
        for plugin in ("xep_0030", "xep_0047", "xep_0095", "xep_0096", "xep_0184", "xep_0199"):
            self.register_plugin(plugin)
        self["xep_0047"].max_block_size = 65535
        # Stream initiation handles offers in a coroutine, which a plain callback would never run.
        self.remove_handler("SI Request")
        self.register_handler(CoroutineCallback("SI Request", StanzaPath("iq@type=set/si"),
                                                self["xep_0095"]._handle_request))
        self["xep_0184"].auto_ack = True
        self.roster.auto_authorize = True
        self.roster.auto_subscribe = False
        self.add_event_handler("session_start", self.on_start)
        self.add_event_handler("receipt_received", self.on_receipt)
        self.add_event_handler("presence", self.on_presence)
        self.add_event_handler("si_request", self.on_offer)
        self.add_event_handler("ibb_stream_start", self.on_stream)
        self.register_handler(Callback("messages", MatchXPath("{jabber:client}message"), self.on_message))
        self.register_handler(Callback("raw answers", RawAnswer(None), self.on_iq))

    async def on_start(self, _):
        self.send_presence()
        await self.get_roster()
        report("online", jid=self.boundjid.full)

    def on_message(self, msg):
        if msg["type"] != "error" and not msg["body"] and not msg["subject"]:
            return
        error = msg["error"]["condition"] if msg["type"] == "error" else ""
        fields = dict(frm=msg["from"].full, to=msg["to"].full, type=msg["type"], id=msg["id"], body=msg["body"],
                      subject=msg["subject"], thread=msg["thread"],
                      receipt_requested="1" if msg["request_receipt"] else "0")
        fields["from"] = fields.pop("frm")
        if error:
            fields["error"] = error
        report("message", **fields)
        if self.echo and msg["type"] in ("chat", "normal") and (msg["body"] or msg["subject"]):
            answer = self.make_message(mto=msg["from"], mbody=msg["body"] or None,
                                       msubject=msg["subject"] or None, mtype=msg["type"])
            if msg["thread"]:
                answer["thread"] = msg["thread"]
            answer.send()

    def on_receipt(self, msg):
        report("receipt", **{"from": msg["from"].full, "id": msg["receipt"]})

    def on_presence(self, presence):
        report("presence", **{"from": presence["from"].full, "type": presence["type"], "show": presence["show"],
                              "status": presence["status"]})

    def on_iq(self, iq):
        report("iq", xml=str(iq))

    async def on_offer(self, iq):
        sid = iq["si"]["id"]
        name = iq["si"]["file"]["name"]
        report("file_offer", **{"from": iq["from"].full, "name": name, "size": iq["si"]["file"]["size"],
                                "sid": sid})
        if not self.accept_files:
            await self["xep_0095"].decline(iq["from"], sid, ifrom=iq["to"])
            return
        self.offers[(sid, iq["from"].full)] = name
        await self["xep_0095"].accept(iq["from"], sid, ifrom=iq["to"])

    def on_stream(self, stream):
        name = self.offers.pop((stream.sid, stream.peer_jid.full), None)
        if name is not None:
            asyncio.ensure_future(self.receive(stream, name))

    async def receive(self, stream, name):
        data = await stream.gather()
        path = os.path.join(self.folder, uuid.uuid4().hex)
        with open(path, "wb") as file:
            file.write(data)
        report("file", **{"from": stream.peer_jid.full, "name": name, "size": len(data),
                          "sha256": hashlib.sha256(data).hexdigest(), "path": path})

    async def send_file(self, to, path, name, block_size):
        with open(path, "rb") as file:
            data = file.read()
        sid = uuid.uuid4().hex
        try:
            # In-band bytestreams only; the options go to the form as {"value": ...}.
            await self["xep_0096"].request_file_transfer(to, sid=sid, name=name, size=len(data), timeout=60,
                                                         methods=[{"value": IBB}])
        except IqError as error:
            report("file_sent", to=to, name=name, result="refused", condition=error.condition)
            return
        try:
            stream = await self["xep_0047"].open_stream(to, sid=sid, block_size=block_size, timeout=60)
            await stream.sendall(data, timeout=60)
            await stream.close(timeout=60)
        except IqError as error:
            report("file_sent", to=to, name=name, result="failed", condition=error.condition)
            return
        except IqTimeout:
            report("file_sent", to=to, name=name, result="failed", condition="timeout")
            return
        report("file_sent", to=to, name=name, result="ok")

    async def perform(self, name, fields):
        switch = fields.get("on", fields.get("accept", "1")) == "1"
        if name == "message":
            msg = self.make_message(mto=fields["to"], mbody=fields.get("body"), msubject=fields.get("subject"),
                                    mtype=fields.get("type", "chat"))
            if "thread" in fields:
                msg["thread"] = fields["thread"]
            if "id" in fields:
                msg["id"] = fields["id"]
            if fields.get("receipt") == "1":
                msg["request_receipt"] = True
            msg.send()
        elif name == "presence":
            self.send_presence(pto=fields.get("to"), ptype=fields.get("type"), pshow=fields.get("show"),
                               pstatus=fields.get("status"))
        elif name == "raw":
            self.send_raw(fields["xml"])
        elif name in ("echo", "files", "subscriptions"):
            if name == "echo":
                self.echo = switch
            elif name == "files":
                self.accept_files = switch
            else:
                self.roster.auto_authorize = switch
            report("switched", name=name, on="1" if switch else "0")
        elif name == "send_file":
            await self.send_file(fields["to"], fields["path"], fields.get("name", os.path.basename(fields["path"])),
                                 int(fields.get("block_size", "4096")))
        elif name == "quit":
            self.disconnect()
        else:
            report("failed", text="unknown command " + name)

    async def run_command(self, line):
        try:
            await self.perform(*parse(line))
        except Exception as error:  # a test reads it from the output
            report("failed", text=repr(error))


def read_commands(party, control):
    with open(control, encoding="utf-8") as pipe:
        for line in pipe:
            if line.strip():
                asyncio.run_coroutine_threadsafe(party.run_command(line), party.loop)
    asyncio.run_coroutine_threadsafe(party.run_command("quit"), party.loop)


def main():
    port, ca_file, address, password, control, folder = sys.argv[1:7]
    party = Party(address, password, folder)
    party.ca_certs = ca_file
    party.add_event_handler("failed_auth", lambda _: report("failed", text="login refused"))
    party.connect(("127.0.0.1", int(port)))
    threading.Thread(target=read_commands, args=(party, control), daemon=True).start()
    party.loop.run_until_complete(party.disconnected)


if __name__ == "__main__":
    main()
