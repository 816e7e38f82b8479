#pragma once
// The technical analysis of a service order: the technician, the visit, analysis and conclusion,
// the place and the solution (its OrdemServico row), and per piece of equipment the parts used,
// product lines of the order's draft tied to that equipment. The services used are in
// orders/servicos_equipamento.h. Nothing here touches the draft's totals or installments: the
// draft window brings them up to date when the analysis closes.
#include "common/gravacao.h"
#include "orders/equipamentos_previa.h"
#include "orders/ordem_servico_dados.h"
#include "orders/previa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace pedidos {

struct AnaliseTecnica {
    long numero = 0;   // OrdemServicoID
    long previaId = 0; // the order's draft
    long clienteId = 0;
    long estadoId = 0; // the client's state, for the ICMS of the parts
    long tecnicoId = 0;
    QString tecnico;
    DataHoraOS agendamento, analise, conclusao;
    QString solucao;
    int localPrestacao = 0; // 0 "No Laboratório", 1 "No Cliente"
};

// The order number as the analysis and the control rows show it: seven digits.
QString numeroOSTexto(long plNumero);

// The order of that number in the current unit with its draft; nothing when there is none.
// The client and its state come from the opener (the draft window).
std::optional<AnaliseTecnica> lerAnaliseTecnica(long plNumero, long plClienteId, long plEstadoId);

// A technician is required, and a conclusion needs the solution adopted.
comum::Resultado consistirAnaliseTecnica(const AnaliseTecnica& a);
// The analysis fields written to the order's row (a blank solution as ".").
comum::Resultado gravarAnaliseTecnica(const AnaliseTecnica& a, qint16 piPermissao);

// Back in the draft window: the draft's totals and, for a sale, its installments brought up to
// date with the analysis' lines, in one transaction.
comum::Resultado atualizarPreviaAposAnalise(Previa& p, qint16 piPermissao);

// The draft as the price and tax routines need it: the client and its state.
Previa previaDaAnalise(const AnaliseTecnica& a);

// The equipment of the order, each with its last maintenance: the conclusion date of a service
// order of this draft holding that product (and grid item and serial, when set).
struct EquipamentoAnalise {
    EquipamentoPrevia equipamento;
    QDate ultimaManutencao;
};
QList<EquipamentoAnalise> equipamentosDaAnalise(const AnaliseTecnica& a);
QDate ultimaManutencaoEquipamento(long plPreviaId, long plProdutoId, long plGradeId, long plSerieId);

// --- the parts used on one piece of equipment ---
struct ProdutoEquipamento {
    transacoes::ProdutoDocumento linha;
    QString descricao;
    QString unidade; // upper case
};
QList<ProdutoEquipamento> produtosDoEquipamento(long plEquipamentoId);
// Another line of the draft and equipment holds the product (the line itself does not count).
bool produtoDuplicadoEquipamento(const AnaliseTecnica& a, long plEquipamentoId, const transacoes::ProdutoDocumento& l);
// Inserts (key 0) or rewrites the part's line with its taxes, in one transaction; unless the
// company allows an item twice, a second line of the product on the equipment is refused.
comum::Resultado gravarProdutoEquipamento(const AnaliseTecnica& a, long plEquipamentoId,
                                          transacoes::ProdutoDocumento& l, qint16 piPermissao);
comum::Resultado excluirProdutoEquipamento(const AnaliseTecnica& a, long plLinhaId, qint16 piPermissao);

} // namespace pedidos
