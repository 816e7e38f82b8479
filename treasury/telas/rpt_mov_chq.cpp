#include "treasury/telas/rpt_mov_chq.h"

#include "common/moldura_relatorio.h"
#include "common/rodape.h"
#include "common/telas/exibicao_relatorios.h"
#include "platform/ui/servicos.h"

namespace tesouraria {

namespace {

constexpr double kLinhaCheque = 250;
const QString ksFormatoValorCheque = QStringLiteral("###,###,##0.00");

struct ColunaCheque {
    const char* nome;
    const char* coluna;
    const char* legenda;
    double esquerda, largura;
    const char* formato;
    report::Alinhamento alinhamento;
};

constexpr report::Alinhamento kEsquerda = report::Alinhamento::Esquerda;
constexpr report::Alinhamento kDireita = report::Alinhamento::Direita;
constexpr report::Alinhamento kCentro = report::Alinhamento::Centro;

const ColunaCheque kColunasCheque[] =
    {{"fldNome", "Nome", "Nome/Razão Social do Emitente", 0, 3600, "", kEsquerda},
     {"fldNumeroBanco", "NumeroBanco", "Banco", 3650, 600, "", kCentro},
     {"fldNumeroCheque", "NumeroCheque", "N. Cheque", 4300, 1200, "", kCentro},
     {"fldValorCheque", "ValorCheque", "Valor Cheque", 5550, 1400, "###,###,##0.00", kDireita},
     {"fldDataVencimento", "DataVencimento", "Vencimento", 7000, 1100, "dd/MM/yyyy", kCentro},
     {"fldDataCompensacao", "DataCompensacao", "Compensação", 8150, 1100, "dd/MM/yyyy", kCentro},
     {"fldDataEmissao", "DataEmissao", "Emissão", 9300, 1100, "dd/MM/yyyy", kCentro}};

} // namespace

report::Dados gfDadosMovimentoCheques(const FiltroCheques& f)
{
    report::Dados dados({QStringLiteral("ControleChequeID"), QStringLiteral("Nome"), QStringLiteral("Emitente"),
                         QStringLiteral("NumeroBanco"), QStringLiteral("NumeroCheque"), QStringLiteral("ValorCheque"),
                         QStringLiteral("DataVencimento"), QStringLiteral("DataCompensacao"),
                         QStringLiteral("DataEmissao")});
    for (const LinhaCheque& l : gfListarCheques(f))
        dados.acrescentar({qlonglong(l.id), l.nome, l.emitente, l.banco, l.numero, l.valor, l.vencimento,
                           l.compensacao.isValid() ? QVariant(l.compensacao) : QVariant(), l.emissao});
    return dados;
}

std::unique_ptr<report::Relatorio> gfCriarRptMovChq()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptMovChq");
    r->margens = QMarginsF(567, 720, 567, 720);
    r->fontePadrao.tamanho = 8;
    CabecalhoPadrao cabecalho =
        gfMontarCabecalhoPadrao(*r, QStringLiteral("RELATÓRIO DE MOVIMENTO DE CHEQUES RECEBIDOS"), true, true);
    cabecalho.secao->nome = QStringLiteral("secCabecalho");
    cabecalho.secao->procurar(QStringLiteral("lblFormula"))->nome = QStringLiteral("lblUnidade");
    report::Secao& s = *cabecalho.secao;
    // The longer of the two titles fits the standard title's room at this size.
    s.procurar(QStringLiteral("lblTitulo"))->fonte.tamanho = 10;
    double topo = cabecalho.alturaCabecalho;
    const double largura = r->larguraUtil();
    for (const char* nome : {"lblClienteFornecedor", "lbConta", "lblDataVencimento"}) {
        s.rotulo(QLatin1String(nome), QRectF(0, topo, largura, kLinhaCheque), QString());
        topo += kLinhaCheque;
    }
    s.linha(QStringLiteral("linFiltros"), QPointF(0, topo + 30), QPointF(largura, topo + 30));
    topo += 90;
    QList<ColunaCabecalho> legendas;
    for (const ColunaCheque& c : kColunasCheque)
        legendas.append({QString::fromUtf8(c.legenda), c.esquerda, c.largura, c.alinhamento});
    gfAdicionarLegendas(*r, topo, legendas);

    report::Secao& d = r->detalhe();
    d.nome = QStringLiteral("Section1");
    d.altura = kLinhaCheque;
    for (const ColunaCheque& c : kColunasCheque)
        d.campo(QLatin1String(c.nome), QRectF(c.esquerda, 0, c.largura, kLinhaCheque), QLatin1String(c.coluna),
                QLatin1String(c.formato))
            .alinhado(c.alinhamento);
    r->rodapePagina().nome = QStringLiteral("Section3");
    report::Secao& t = r->rodapeRelatorio();
    t.nome = QStringLiteral("Section4");
    t.altura = 400;
    t.linha(QStringLiteral("linTotal"), QPointF(0, 30), QPointF(largura, 30));
    t.rotulo(QStringLiteral("lblTotal"), QRectF(3650, 90, 1850, kLinhaCheque), QStringLiteral("Total de Cheques"))
        .comNegrito();
    t.soma(QStringLiteral("fldTotal"), QRectF(5550, 90, 1400, kLinhaCheque), QStringLiteral("ValorCheque"),
           ksFormatoValorCheque)
        .alinhado(kDireita);
    return r;
}

QString gfLinhaPessoaCheques(bool pbRecebidos, const QString& psNome)
{
    return (pbRecebidos ? QStringLiteral("Cliente: ") : QStringLiteral("Fornecedores: "))
           + (psNome.trimmed().isEmpty() ? QStringLiteral("Todos") : psNome.toUpper());
}

QString gfLinhaContaCheques(const QString& psConta)
{
    return psConta.trimmed().isEmpty() ? QStringLiteral("Conta Corrente: Todas ")
                                       : QStringLiteral("Conta Corrente: ") + psConta.toUpper();
}

void gfImprimirMovimentoCheques(const ImpressaoCheques& p)
{
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const report::Dados dados = gfDadosMovimentoCheques(p.filtro);
    gfMostrarMensagemRodape(QString());
    auto r = gfCriarRptMovChq();
    gfPreencherRotulosPadrao(*r,
                             p.filtro.recebidos ? QStringLiteral("RELATÓRIO DE MOVIMENTO DE CHEQUES RECEBIDOS")
                                                : QStringLiteral("RELATÓRIO DE MOVIMENTO DE CHEQUES EMITIDOS"),
                             QString());
    r->definirTexto(QStringLiteral("lblUnidade"), ui::servicos().nomeUnidadeAtual());
    r->definirTexto(QStringLiteral("lblClienteFornecedor"), gfLinhaPessoaCheques(p.filtro.recebidos, p.nomePessoa));
    r->definirTexto(QStringLiteral("lbConta"), gfLinhaContaCheques(p.conta));
    r->definirTexto(QStringLiteral("lblDataVencimento"),
                    QStringLiteral("Vencimento: ") + p.inicio + QStringLiteral(" até ") + p.fim);
    gfExibirRelatorio(*r, dados, ErroRelatorioDesign::SomenteDescricao);
}

} // namespace tesouraria
