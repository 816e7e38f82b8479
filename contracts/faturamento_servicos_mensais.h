#pragma once
// The billing run of the fixed monthly services (frmProcServ): each ticked record becomes one
// service transaction (header, one line per item with the ISS of its own service in the
// client's billing city and the service's withholdings, totals) through the transaction
// document's saves, with one receivable on the record's due day for the "- Diversos"
// conditions or the installments of its condition.
//
// Each record is its own database transaction, whole or not at all; the month billed is kept
// in ServicoMensalFaturamento inside it, so running again in the month (here or on another
// workstation) bills nothing twice and says so.
#include "common/gravacao.h"
#include "receivables/baixa_lote.h"

#include <QDate>
#include <QList>
#include <QString>

namespace contratos {

// One row of the list: a record of any client, whatever the operating unit.
struct LinhaServicoMensal {
    long servicoMensalId = 0;
    QString nome; // upper case
    QString codigo;
    QString tipo; // "F" natural person, "J" firm
    QString cpfCnpj;
};
// Ordered by name (pbAlfabetica) or by code.
QList<LinhaServicoMensal> msMontarLista(bool pbAlfabetica);

// The weekend rule of the due day.
enum class FimDeSemana { Atrasar, Antecipar, Permanecer };

// Day plDia of the due month (the month after the emission's for kMesSeguinte and for records
// without a month option, the emission's own for kMesTransacao); a day the month lacks is its
// last day; then the weekend rule.
QDate vencimentoServicoMensal(const QDate& pdtEmissao, long plDia, long plTipoVencimento, FimDeSemana pRegra);

struct OpcoesServicosMensais {
    QDate emissao;
    long modeloNFId = 0;
    long serieNFId = 0;
    long vendedorId = 0;
    FimDeSemana fimDeSemana = FimDeSemana::Permanecer;
    qint16 permissao = 0;
};

struct FalhaServicoMensal {
    long servicoMensalId = 0;
    QString nome;
    QString motivo;
};

struct ResumoServicosMensais {
    comum::Resultado resultado;
    QList<long> transacoes;
    QList<FalhaServicoMensal> falhas;
    bool interrompido = false;
};

inline const QString kProcessamentoRealizado = QStringLiteral("Processamento realizado com êxito.");
inline const QString kNenhumServicoMarcado = QStringLiteral("Nenhum cliente marcado para o processamento.");
inline const QString kServicoMensalSemItens = QStringLiteral("Serviço mensal sem serviços cadastrados.");
inline const QString kServicoMensalSemEndereco = QStringLiteral("Cliente sem endereço comercial.");
// "Serviço mensal já faturado em mm/yyyy."
QString servicoMensalJaFaturado(const QDate& pdtEmissao);

// The month (yyyymm) a run of that emission date bills.
inline long competenciaServicoMensal(const QDate& pdtEmissao) { return pdtEmissao.year() * 100 + pdtEmissao.month(); }

// Bills the records in order; pfProgresso is asked before each one and may stop the run.
ResumoServicosMensais msProcessar(const QList<long>& plServicosMensais, const OpcoesServicosMensais& o,
                                  const contas::ProgressoLote& pfProgresso = {});

} // namespace contratos
