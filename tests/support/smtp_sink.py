"""A local SMTP server for the mail tests, on 127.0.0.1 and a free port.

Prints the port on its first line of output, then writes every message it takes to the folder as
NNNN.json: the client's port (one per connection), envelope sender and recipients, and the message as
Python's own mail parser decodes it. With --user/--password it asks for a login and refuses any other.
Stops when its standard input closes, so it never outlives the test that started it.
"""

import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import sys

from aiosmtpd.smtp import SMTP, AuthResult


class Sink:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        body = message.get_body(preferencelist=("html", "plain"))
        attachments = [
            {
                "filename": part.get_filename(),
                "type": part.get_content_type(),
                "data": base64.b64encode(part.get_payload(decode=True)).decode("ascii"),
            }
            for part in message.iter_attachments()
        ]
        self.count += 1
        record = {
            "peerPort": session.peer[1],
            "mailFrom": envelope.mail_from,
            "rcptTos": envelope.rcpt_tos,
            "from": str(message["From"]),
            "to": str(message["To"]),
            "subject": str(message["Subject"]),
            "contentType": message.get_content_type(),
            "bodyType": body.get_content_type() if body else "",
            "body": body.get_content() if body else "",
            "attachments": attachments,
        }
        path = os.path.join(self.folder, "%04d.json" % self.count)
        with open(path + ".part", "w", encoding="utf-8") as out:
            json.dump(record, out, ensure_ascii=False)
        os.replace(path + ".part", path)
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--user")
    parser.add_argument("--password")
    args = parser.parse_args()

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = auth_data.login == args.user.encode() and auth_data.password == args.password.encode()
        return AuthResult(success=ok, handled=False)

    sink = Sink(args.folder)
    login = {"authenticator": authenticate, "auth_required": True} if args.user else {}

    def factory():
        return SMTP(sink, hostname="sink.test", auth_require_tls=False, **login)

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(loop.create_server(factory, "127.0.0.1", 0))
    print(server.sockets[0].getsockname()[1], flush=True)
    loop.add_reader(sys.stdin.fileno(), lambda: sys.stdin.buffer.read1(4096) or loop.stop())
    loop.run_forever()


if __name__ == "__main__":
    main()
