"""An SMTP sink for the tests: takes every message and writes what it received,
one JSON object a line, to the file given. Prints the port it listens on once ready.

  sorvedouro_smtp.py SAIDA [--starttls CERT KEY] [--smtps CERT KEY] [--auth] [--porta N]
"""
import asyncio
import base64
import json
import socket
import ssl
import sys
import time
from email import policy
from email.parser import BytesParser

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


def porta_livre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Guardar:
    def __init__(self, saida):
        self.saida = saida

    async def handle_DATA(self, server, session, envelope):
        msg = BytesParser(policy=policy.default).parsebytes(envelope.original_content)
        partes = []
        for p in msg.walk():
            if p.is_multipart():
                continue
            conteudo = p.get_payload(decode=True) or b""
            partes.append({
                "tipo": p.get_content_type(),
                "charset": p.get_content_charset(),
                "arquivo": p.get_filename(),
                "conteudo": base64.b64encode(conteudo).decode(),
            })
        login = session.auth_data.login.decode() if session.auth_data else None
        senha = session.auth_data.password.decode() if session.auth_data else None
        registro = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "cabecalhos": {k: str(v) for k, v in msg.items()},
            "partes": partes,
            "login": login,
            "senha": senha,
            "tls": session.ssl is not None or server.transport.get_extra_info("sslcontext") is not None,
        }
        with open(self.saida, "a", encoding="utf-8") as f:
            f.write(json.dumps(registro, ensure_ascii=False) + "\n")
        return "250 OK"


def autenticador(server, session, envelope, mechanism, auth_data):
    return AuthResult(success=True, auth_data=auth_data)


def main():
    args = sys.argv[1:]
    saida = args.pop(0)
    opcoes = {}
    controle = {}
    while args:
        a = args.pop(0)
        if a in ("--starttls", "--smtps"):
            ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            ctx.load_cert_chain(args.pop(0), args.pop(0))
            if a == "--starttls":
                opcoes["tls_context"] = ctx
                opcoes["require_starttls"] = True
            else:
                controle["ssl_context"] = ctx
        elif a == "--porta":
            controle["porta"] = int(args.pop(0))
        elif a == "--auth":
            opcoes["authenticator"] = autenticador
            opcoes["auth_require_tls"] = False
    porta = controle.pop("porta", None) or porta_livre()
    c = Controller(Guardar(saida), hostname="127.0.0.1", port=porta, server_hostname="127.0.0.1",
                   **controle, **opcoes)
    c.start()
    print(porta, flush=True)
    try:
        sys.stdin.read()  # ends when the test closes our input
    finally:
        c.stop()


if __name__ == "__main__":
    main()
