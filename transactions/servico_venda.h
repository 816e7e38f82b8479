#pragma once
// The service lines of a transaction (TransacaoServico): the service chosen with its defaults
// and withholdings, the checks that read the database, the ISS and withholdings of the line,
// the insert and the update with the recomputation of the document and the credit limit in
// one database transaction, a stored line loaded back and the rows of the service grid.
#include "calc/impostos_servico.h"
#include "common/gravacao.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/venda.h"

#include <QList>
#include <QString>

namespace transacoes {

// Fills v.servico from the service: code, description, unit value (or the price table's), the
// ISS rate of the party's billing city, the unit, the withholding rates and flags and the cost
// centre. False, the line emptied, when the service does not exist.
bool escolherServico(Venda& v, long plServicoId);

// A new line beyond the limit of lines of the service invoice; the limit in plMaximo.
bool limiteServicosAtingido(const Venda& v, long& plMaximo);
// The service's group (through its sub-group; 0 without one) is the first group of the
// services already on the transaction, or the transaction has none.
bool mfVerificarGrupoServico(long plTransacaoId, long plServicoId);
// The service already stands on another line of the transaction.
bool servicoDuplicado(const Venda& v);

// ISS and withholdings of the line from its value, quantity (hours and minutes for "HR"), ISS
// rate and the service's withholding state, into v.servico.
void calcularImpostosServicoLinha(Venda& v);
// The rates and withholding flags of a service line, as the service tax computation takes them.
RetencoesServico retencoesDoServico(const ServicoDocumento& s);
// The service's rates and withholding flags put on the line.
void aplicarRetencoesServico(ServicoDocumento& s, const RetencoesServico& r);
// The line's ISS and withholdings, computed as calcularImpostosServicoLinha does.
void calcularImpostosServicoDocumento(ServicoDocumento& s);

// Writes the line with a fresh key (left in the line): its PIS and COFINS
// (or Simples Nacional) by the items tab's nature, or the header's when none is chosen there;
// then service totals, grand total and installments; the blocking credit limit refuses it all.
// Any failure rolls everything back.
// plNatureza: the nature the line's PIS and COFINS follow; 0 for the header's.
ResultadoComBaixa msInserirServico(DocumentoVenda& d, ServicoDocumento& pServico, qint16 piPermissao,
                                   long plNatureza = 0);
// The form's line, by the items tab's nature.
ResultadoComBaixa msInserirServico(Venda& v);
// The line's row alone, with a fresh key, inside the caller's database transaction (the lines
// of a converted order); the caller brings the document up to date. gfExecutarSQL's result.
int inserirLinhaServico(DocumentoVenda& d, ServicoDocumento& pServico, qint16 piPermissao, long plNatureza = 0);
// Rewrites the loaded line the same way.
ResultadoComBaixa msAlterarServico(DocumentoVenda& d, ServicoDocumento& pServico, qint16 piPermissao,
                                   long plNatureza = 0);
ResultadoComBaixa msAlterarServico(Venda& v);

// The stored line into v.servico: its values, the service's withholding rates and flags, the
// line's own ISS withholding; v.servico.valorISS the retained or the payable ISS.
bool msMontarServico(Venda& v, long plTransacaoServicoId);

// One row of the service grid.
struct LinhaGradeServico {
    long transacaoServicoId = 0;
    QString codigo;
    QString descricao;
    double valorUnitario = 0;
    double quantidade = 0;
    double aliquotaISS = 0;
    double valorISS = 0; // retained or payable, by the line's withholding
    double subtotal = 0; // the stored line value
};
QList<LinhaGradeServico> lerLinhasServico(long plTransacaoId);

// A service quantity is above 0; by the hour ("HR", h,mm) its minutes are 00 to 59. Empty
// when the quantity will do, else what is wrong with it.
inline const QString kQuantidadeServicoNaoPositiva = QStringLiteral("A quantidade do serviço deve ser maior que zero.");
inline const QString kMinutosServicoInvalidos =
    QStringLiteral("Serviço por hora: informe a quantidade como horas,minutos, com os minutos de 00 a 59 (1,30 é 1 "
                   "hora e 30 minutos).");
QString checarQuantidadeServico(double pdQuantidade, const QString& psUnidade);

} // namespace transacoes
