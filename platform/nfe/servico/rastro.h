#pragma once
// The component's trace, when the settings turn it on: one file a day under
// nfe/trace with each call's address, message and answer. It holds no header, no
// certificate and no password.
#include <QByteArray>
#include <QString>

namespace sefaz {

// A day's trace stops growing here: the calls past it leave one line each, until
// the file reaches it.
inline constexpr qint64 kLimiteRastroDoDia = 32 * 1024 * 1024;

QString arquivoRastroDoDia();
void registrarRastro(const QString& operacao, const QString& endereco, const QByteArray& pedido,
                     const QByteArray& resposta, const QString& erro = {});

} // namespace sefaz
