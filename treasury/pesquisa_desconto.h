#pragma once
// The searches of the discount screen: the open receivables that can be negotiated and the
// discount operations of the current unit, filtered by party and period (both days
// included) and sorted by the chosen order; and the rows of the operation's report.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tesouraria {

struct FiltroPesquisaDesconto {
    long pessoaId = 0; // 0: every party
    QDate inicio;      // invalid: no lower limit
    QDate fim;         // invalid: no upper limit
    int ordem = 1;     // the id of the order list
};

// Orders of the title picker: 1 "Título", 2 "Cliente/Sacado", 3 "Vencimento", 4 "Valor".
QStringList gfOrdensPesquisaTitulos();
// Orders of the operation search: 1 "Data", 2 "Comprador", 3 "Valor dos Títulos".
QStringList gfOrdensPesquisaOperacoes();

struct LinhaTituloPrevisto {
    long lancamentoId = 0;
    QString numeroDocumento;
    QString nome;
    QDate vencimento;
    double valor = 0;
};
// Open (5) receivables of the unit with a document number, of the party, due in the period.
QList<LinhaTituloPrevisto> gfPesquisarTitulosPrevistos(const FiltroPesquisaDesconto& f);

struct LinhaOperacaoDesconto {
    long operacao = 0;
    QDate data;
    QString comprador;
    double valorTitulos = 0;
};
// Operations of the unit bought by the party, negotiated in the period.
QList<LinhaOperacaoDesconto> gfPesquisarOperacoesDesconto(const FiltroPesquisaDesconto& f);

// One line of the operation's report: a negotiated title (the buyer's credits left out).
struct LinhaRelatorioDesconto {
    long lancamentoId = 0;
    long pessoaId = 0;
    QString numeroDocumento;
    QDate emissao;
    QDate vencimento;
    double valor = 0;
    QString nome;
    QString cpfCnpj;
};
QList<LinhaRelatorioDesconto> gfLinhasRelatorioDesconto(long plOperacao);

} // namespace tesouraria
