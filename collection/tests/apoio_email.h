#pragma once
// Shared data of the e-mail tests: an occurrence with markup and line breaks in its texts, a
// send that passes every check, and the rows of the body's table.
#include "collection/envio_email.h"

#include <QRegularExpression>
#include <QStringList>

namespace cobranca::teste {

inline CamposCRM ocorrenciaDeGoiania()
{
    return {QStringLiteral("000000042"),
            QStringLiteral("10/03/2025"),
            QStringLiteral("14:35:07"),
            QStringLiteral("Padaria São Jorge Ltda"),
            QStringLiteral("Reclamação"),
            QStringLiteral("Entrega atrasada em Goiânia"),
            QStringLiteral("Pedido 123\r\nchegou <b>sem</b> nota\nem 07/03"),
            QStringLiteral("Reenviamos a nota & o boleto")};
}

inline QStringList linhasDaTabela(const QString& html)
{
    QStringList linhas;
    const QRegularExpression tr(QStringLiteral("<tr>(.*?)</tr>"));
    for (auto it = tr.globalMatch(html); it.hasNext();) linhas << it.next().captured(1);
    return linhas;
}

inline EnvioEmail envioValido()
{
    EnvioEmail e;
    e.configuracao.servidor = QStringLiteral("127.0.0.1");
    e.configuracao.endereco = QStringLiteral("financeiro@empresa.com.br");
    e.configuracao.senha = QStringLiteral("segredo");
    e.para = QStringLiteral("compras@padariasaojorge.com.br");
    return e;
}

} // namespace cobranca::teste
