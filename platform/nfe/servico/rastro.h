#pragma once
// The component's trace, when the settings turn it on: one file a day under
// nfe/trace with each call's address, message and answer. It holds no header, no
// certificate and no password.
#include <QByteArray>
#include <QString>

namespace sefaz {

QString arquivoRastroDoDia();
void registrarRastro(const QString& operacao, const QString& endereco, const QByteArray& pedido,
                     const QByteArray& resposta, const QString& erro = {});

} // namespace sefaz
