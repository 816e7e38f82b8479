#pragma once
// The print layout of the sales order (CoordenadaPedido): one set of rows for the whole database,
// each placing one order field within its band.
#include "common/gravacao.h"

#include <QString>
#include <vector>

namespace notas {

struct CampoPedido {
    long id = 0;
    long grupo = 0; // 1 header, 2 detail, 3 footer
    long ordem = 0;
    QString descricao;
    long linha = 0;
    long coluna = 0;
    long tamanhoFonte = 0;
    bool negrito = false;
    bool imprimir = true;
    QString fonte;
};

// Every row, by band and then order.
std::vector<CampoPedido> lerLayoutPedido();
// "Cabeçalho", "Detalhe" or "Rodapé" for 1, 2, 3; empty for any other band.
QString nomeGrupoPedido(long plGrupo);
// Writes band, bold, print flag, size, line, column and order of the row; a band other than 1 to 3
// is refused and nothing is written.
comum::Resultado alterarCampoPedido(const CampoPedido& c, qint16 piPermissao);

inline const QString kGrupoPedidoInvalido =
    QStringLiteral("O Grupo do Pedido deve ser 1 (Cabeçalho), 2 (Detalhe) ou 3 (Rodapé).");

} // namespace notas
