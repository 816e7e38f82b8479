#pragma once
// Steps 73 to 81 carry their type-bearing statements in two dialects; these lists are what
// the desktop and the SQL Server branches send, in order.
#include "schema/passos_34a81_apoio.h"

#include <QStringList>

namespace schema {

// The type-bearing statements of the step of `versao` (73 to 81) in a dialect.
QStringList comandosTipados(int versao, DialetoPasso dialeto);

// Seed rows of the published code tables written by these steps.
struct ItemServico {
    int posicao;      // TipoServicoID
    const char* item; // "1.01"
    const char* texto;
};
const QList<ItemServico>& itensListaServicos();
QString sqlInserirTipoServico(const ItemServico& item);

struct EnquadramentoIPI {
    int grupo;
    const char* codigo; // three digits
    const char* texto;
};
const QList<EnquadramentoIPI>& enquadramentosIPI();

struct TelaNova {
    int telaID;
    const char* nomeForm;
    int sequencia; // 0 when the row carries none
    const char* descricao;
};
// The screens that versions 76 (135 to 195) and 77 (196 to 199) insert.
const QList<TelaNova>& telasVersao76e77();

} // namespace schema
