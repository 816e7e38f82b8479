#pragma once
// Commission payables: a processing (ComissaoProcessamento) turns the commissions of a period
// into one open payable per seller, net of the income tax withheld, and marks the sources it
// took: by sale date the sales (Transacao.ComissaoProcessamentoID), by received values the
// settled titles of sales (Lancamento.ComissaoLancamentoID). A run, a re-run and a deletion are
// each one transaction: a re-run first releases the processing's sources and deletes its
// payables, so running it again over the same month gives the same payables. A processing
// with a paid payable, or with a payable in a closed month, is neither run again nor deleted.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace contas {

inline const QString ksNenhumaComissao = QStringLiteral("Não foi encontrado lançamento para fazer o processamento.");
inline const QString ksErroProcessamento = QStringLiteral("Erro no processamento do registro.");
inline const QString ksConfirmaProcessamento = QStringLiteral("Confirma o processamento das comissões ?");
inline const QString ksConfirmaExclusaoProcessamento = QStringLiteral("Confirma a exclusão do processamento ?");
inline const QString ksProcessamentoPago =
    QStringLiteral("Este processamento tem comissão já paga: não pode ser processado novamente nem excluído.");
inline const QString ksProcessamentoMesFechado =
    QStringLiteral("Este processamento tem lançamento em mês já fechado: não pode ser processado novamente nem "
                   "excluído.");
inline const QString ksVencimentoMesFechado =
    QStringLiteral("O campo \"Vencimento\" deve ser maior do que a data do fechamento.");
inline const QString ksDataTrabalhoMesFechado =
    QStringLiteral("A data de trabalho está em mês já fechado: nenhum lançamento pode ser gravado nele.");

// "Por Data da Venda/Transação" / "Cálculo com base nos valores recebidos", and the period
// label "Período de Vendas/Transação" / "Período de recebimento/pago".
QString legendaOrigemPagamento(int piOrigem);
QString rotuloPeriodoComissao(int piOrigem);

struct DadosProcessamento {
    long id = 0; // 0: a new processing
    int origem = 1;
    QDate inicio;
    QDate fim;
    long centroCustoId = 0;
    long planoContaId = 0;
    long tipoLancamentoId = 0;
    QDate vencimento;
    QDate dataProcessamento; // read back only
};

// The processings of the current unit processed within the period, by start and end date.
QList<DadosProcessamento> listarProcessamentos(const QDate& pdtDe, const QDate& pdtAte);
std::optional<DadosProcessamento> carregarProcessamento(long plId);

struct ComissaoVendedor {
    long lancamentoId = 0;
    long pessoaId = 0;
    QString nome;
    double base = 0;
    double desconto = 0;
    double comissao = 0;
    double imposto = 0;
    QDate vencimento;
    long situacaoId = 0;
    QString situacao;
};
// The payables of the processing, one per seller, by name.
QList<ComissaoVendedor> desdobramentoVendedor(long plProcessamentoId);
// No payable of the processing is paid and none lies in a closed month.
comum::Resultado processamentoAlteravel(long plProcessamentoId);

// "Lançamento de Comissão do " + period label + " " + start + " a " + end (dd/mm/yyyy).
QString descricaoComissao(int piOrigem, const QDate& pdtInicio, const QDate& pdtFim);

// Tax to withhold from a commission C due on D: firms 1.5 % when that reaches 10,00; natural
// persons by the income-tax band of the month's commissions plus C, less the deduction and what
// the month's paid commissions already withheld, when above 10,00.
double gfCalcularIRRFVendedor(long plPessoaId, const QDate& pdtVencimento, double pdComissao);

struct ResumoProcessamento {
    comum::Resultado resultado;
    int lancamentos = 0; // payables written
    double total = 0;    // their value, net of the tax
};

// A new processing (pdDados.id receives its number) or the loaded one run again.
ResumoProcessamento processarComissoes(DadosProcessamento& pdDados, qint16 piPermissao);
comum::Resultado excluirProcessamento(long plProcessamentoId, qint16 piPermissao);

// The commission statement rptDemComis of a processing.
struct TextosDemonstrativo {
    QString tela;    // the report's tag: the screen's caption
    QString unidade; // the main window's unit
    QString centro;  // the three combos' texts
    QString plano;
    QString tipo;
    QString formula; // the origin caption
};
struct RelatorioComissao {
    std::unique_ptr<report::Relatorio> relatorio;
    report::Dados dados;
};
inline const QString ksTituloDemonstrativoComissao = QStringLiteral("Demonstrativo de Calculo de Comissão");
RelatorioComissao gfMontarDemonstrativoComissao(long plProcessamentoId, const TextosDemonstrativo& ptTextos);

} // namespace contas
