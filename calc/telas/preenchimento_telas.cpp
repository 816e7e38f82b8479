/*
 * Moves values between the document screens' controls and the routines that look up or calculate
 * them. Each fill routine reads its keys from arguments, typed text or a control's Tag, calls its
 * value counterpart, and writes formatted text back, keeping keys and unshown figures in Tags.
 * Loading a product line can also open two forms through callbacks that must have been installed
 * beforehand, and these exchange data with it through the global parameter variables.
 */
#include "calc/telas/preenchimento_telas.h"

#include "calc/consultas.h"
#include "calc/ibpt.h"
#include "calc/natureza_impostos.h"
#include "calc/precos.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/tag.h"

#include <QLabel>
#include <QLineEdit>
#include <stdexcept>

namespace {

constexpr long kCorErro = 500;
constexpr long kCorNormal = 0;

// Both are empty until installed; gfPegarDadosProduto throws a logic_error when a product needs
// one that is still empty.
std::function<void()> gAbrirPesquisaGrade;
std::function<void(const QString&)> gAbrirDescricaoComplementar;

// Positions past the end of the list are skipped just like null entries, so a list of one label
// given {0, 1} gets its first label written and nothing else.
void escrever(const QList<QLabel*>& rotulos, std::initializer_list<int> itens, const QString& texto)
{
    for (int i : itens)
        if (i < rotulos.size() && rotulos[i]) rotulos[i]->setText(texto);
}

// Without a holder the document id is 0, and the value routine is still called with it.
long idDocumento(QWidget* holder) { return holder ? ui::tag(holder).toLong() : 0; }

} // namespace

bool gfBuscarNaturezaCodigo(QLineEdit* ptxtCodigo, QLabel* plblRotulo, ui::Combo* pcmbNatureza, long plSenso,
                            double& pdDescontoBasePIS, double& pdDescontoBaseCOFINS)
{
    const auto natureza = buscarNaturezaCodigo(ptxtCodigo->text(), plSenso);
    if (!natureza) {
        // Tag, text and both discounts are reset together, so a failed search leaves nothing of
        // the nature found before.
        pcmbNatureza->definirTag(0L);
        pcmbNatureza->limpar();
        pcmbNatureza->definirTexto(QString());
        pdDescontoBasePIS = 0;
        pdDescontoBaseCOFINS = 0;
        ui::definirCorTexto(plblRotulo, ui::corDeValor(kCorErro));
        gfMostrarMensagemRodape(QStringLiteral("O Conteúdo de ") + plblRotulo->text() + QStringLiteral(" não existe no Banco de Dados."));
        ptxtCodigo->setFocus();
        return false;
    }
    pcmbNatureza->definirTag(natureza->naturezaId);
    pcmbNatureza->definirTexto(natureza->descricao);
    pdDescontoBasePIS = natureza->descontoBasePIS;
    pdDescontoBaseCOFINS = natureza->descontoBaseCOFINS;
    // Takes back the error colour that an earlier failed search may have left on the label.
    ui::definirCorTexto(plblRotulo, ui::corDeValor(kCorNormal));
    ptxtCodigo->setFocus();
    return true;
}

void definirAberturaPesquisaGrade(std::function<void()> abrir) { gAbrirPesquisaGrade = std::move(abrir); }
void definirAberturaDescricaoComplementar(std::function<void(const QString&)> abrir)
{
    gAbrirDescricaoComplementar = std::move(abrir);
}

// The order of the steps matters: the product's own price is written first because the variant
// picker may replace it, and the rates follow once a variant has been chosen. A product that does
// not exist still answers true, with at most the ICMS rate filled.
bool gfPegarDadosProduto(bool pbAliquotaPorCliente, long plProdutoId, long plClienteId, QLineEdit* ptxtPreco,
                         QLineEdit* ptxtAliquotaIPI, QLineEdit* ptxtAliquotaICMS, QWidget*, QLineEdit* ptxtValorICMS,
                         long plTransacaoId, long plGrupoTabelaPrecoId, long plEstadoId, QWidget* pMargem,
                         QLabel* plblGrade, bool& pbDescricaoComplementar)
{
    // Set before anything can return or throw, so the caller sees true only after the
    // complementary form was opened.
    pbDescricaoComplementar = false;
    const DadosProdutoLinha d = lerDadosProdutoLinha(pbAliquotaPorCliente, plProdutoId, plClienteId, plTransacaoId,
                                                     plGrupoTabelaPrecoId, plEstadoId);
    Q_UNUSED(ptxtValorICMS);

    if (d.produtoExiste) {
        ptxtPreco->setText(gfFormatarValorUnitario(d.preco));

        if (d.temGrade) {
            if (!gAbrirPesquisaGrade) throw std::logic_error("a pesquisa de grades não foi instalada");
            // glParametro2 works in both directions: it goes in as the price table group and is
            // read back as the key of the chosen variant. The picker therefore has to leave 0 or
            // less in it when nothing is chosen, or the group would be taken for a variant.
            comum::definirParametros({.glParametro1 = plProdutoId,
                                      .glParametro2 = plGrupoTabelaPrecoId,
                                      .gsParametro1 = d.descricao.toUpper(),
                                      .gdParametro1 = 0});
            gAbrirPesquisaGrade();
            // The product's price is already in its field at this point; the rates and Tags keep
            // what they had.
            if (glParametro2 <= 0) return false;
            ui::definirTag(plblGrade, glParametro2);
            plblGrade->setText(
                calc::primeiroValor(QStringLiteral("SELECT Descricao FROM ProdutoGrade WHERE ProdutoGradeID = ?"),
                                    {qlonglong(glParametro2)})
                    .toString()
                    .toUpper());
            // gdParametro1 went in as 0 and comes back as the variant's price, which replaces the
            // product's.
            ptxtPreco->setText(gfFormatarValor(gdParametro1));
        }

        // Cleared even when no text is asked for, so the complementary text of a previous line is
        // not carried into this one.
        gsParametro4.clear();
        if (d.pedeDescricaoComplementar) {
            if (!gAbrirDescricaoComplementar) throw std::logic_error("a descrição complementar não foi instalada");
            gAbrirDescricaoComplementar(QStringLiteral("[ ") + d.codigo + QStringLiteral(" ]") + d.descricao);
            pbDescricaoComplementar = true;
        }

        ptxtAliquotaIPI->setText(gfFormatarValor(d.aliquotaIPI));
        // The Tags carry figures that the fields do not show: the base discounts behind the two
        // rates, and the margin.
        ui::definirTag(ptxtAliquotaIPI, gfTextoDecimal(d.descontoBaseIPI, 2));
        ui::definirTag(ptxtAliquotaICMS, gfTextoDecimal(d.descontoBaseICMS, 2));
        ui::definirTag(pMargem, gfTextoDecimal(d.margem, 2));
    }
    // Kept outside the product test because the rate is optional on its own. It is shown with four
    // decimals, so 18 appears as "18,0000".
    if (d.aliquotaICMS)
        ptxtAliquotaICMS->setText(gfFormatarNumeroBrasil(*d.aliquotaICMS, 4));
    return true;
}

bool gfPegarDadosServico(long plServicoId, QLineEdit* ptxtPreco, QLineEdit* ptxtAliquotaISS,
                         RetencoesServico& pRetencoes, long plClienteId, long plGrupoTabelaPrecoId, QLabel* plblUnidade)
{
    const auto d = lerDadosServico(plServicoId, plClienteId, plGrupoTabelaPrecoId);
    if (!d)
        return false;
    ptxtPreco->setText(gfFormatarValor(d->preco));
    ptxtAliquotaISS->setText(gfFormatarValor(d->aliquotaISS));
    plblUnidade->setText(d->unidade);
    // Assigned only after the service was found, so the caller's earlier retentions survive a
    // failed search.
    pRetencoes = d->retencoes;
    return true;
}

void gfMontarComboProduto(ui::Combo* pcmbProduto, bool pbSomenteComposicao, bool pbSomenteSaida,
                          long plGrupoTabelaPrecoId)
{
    ui::CursorOcupado ocupado;
    // The typed text is the search filter, so it has to be read before limpar empties the combo.
    const QList<ProdutoCombo> produtos =
        listarProdutosCombo(pcmbProduto->texto(), pbSomenteComposicao, pbSomenteSaida, plGrupoTabelaPrecoId);
    pcmbProduto->limpar();
    for (const ProdutoCombo& p : produtos)
        pcmbProduto->adicionarItem(p.descricao, p.produtoId);
}

int gfAtualizarTotaisProdutos(const QString& psTabela, QWidget* pIdDocumento, const QList<QLabel*>& plblProdutos,
                              const QList<QLabel*>& plblIPI, const QList<QLabel*>& plblICMS, qint16 piPermissao)
{
    TotaisProdutos t;
    const int resultado = gfAtualizarTotaisProdutos(psTabela, idDocumento(pIdDocumento), piPermissao, &t);
    // There is no calculado test here, unlike in the two routines below: the labels are rewritten
    // whatever the result code is.
    escrever(plblProdutos, {0, 1}, textoTotal(t.produtos));
    escrever(plblIPI, {0, 1}, textoTotal(t.ipi));
    escrever(plblICMS, {0, 1}, textoTotalICMS(t.icms));
    escrever(plblICMS, {2}, textoTotal(t.icmsST));
    return resultado;
}

int gfAtualizarTotaisServicos(const QString& psTabela, QWidget* pIdDocumento, const QList<QLabel*>& plblServicos,
                              const QList<QLabel*>& plblISSRetido, const QList<QLabel*>& plblISSPagar,
                              const QList<QLabel*>& plblPisCofinsCssl, const QList<QLabel*>& plblIRRF,
                              const QList<QLabel*>& plblINSS, bool pbISSRetido, qint16 piPermissao)
{
    TotaisServicos t;
    const int resultado = gfAtualizarTotaisServicos(psTabela, idDocumento(pIdDocumento), piPermissao, &t);
    // Without a calculation the labels keep their earlier figures and only the result code tells
    // the caller.
    if (!t.calculado)
        return resultado;
    escrever(plblServicos, {0, 1}, textoTotal(t.servicos));
    // Both ISS groups are zeroed before one is filled, so a change of pbISSRetido leaves no old
    // amount behind. With the flag set and 50 retained, the retained labels show 50 and the
    // payable ones 0.
    escrever(plblISSRetido, {0, 1}, textoTotal(0));
    escrever(plblISSPagar, {0, 1}, textoTotal(0));
    if (pbISSRetido)
        escrever(plblISSRetido, {0, 1}, textoTotal(t.issRetido));
    else
        escrever(plblISSPagar, {0, 1}, textoTotal(t.issDevido));
    escrever(plblPisCofinsCssl, {0, 1}, textoTotal(t.pisCofinsCssl));
    escrever(plblIRRF, {0, 1}, textoTotal(t.irrf));
    escrever(plblINSS, {0, 1}, textoTotal(t.inss));
    return resultado;
}

int gfAtualizarTotalTransacao(const QString& psTabela, QWidget* pIdDocumento, const QList<QLabel*>& plblTotal,
                              qint16 piPermissao, QLabel* plblFrete)
{
    TotalDocumento t;
    const int resultado = gfAtualizarTotalTransacao(psTabela, idDocumento(pIdDocumento), piPermissao, &t);
    if (!t.calculado)
        return resultado;
    // This table has a single total label and no freight. For other tables labels 0 and 2 are
    // written, and label 1 is left as it was.
    if (psTabela == QLatin1String("PreviaTransacao")) {
        escrever(plblTotal, {0}, textoTotal(t.total));
    } else {
        escrever(plblTotal, {0, 2}, textoTotal(t.total));
        if (plblFrete) plblFrete->setText(textoTotal(t.frete));
    }
    return resultado;
}

bool gfExibirPercentualIBPT(const QString& psNcm, const QString& psExcecao, const QString& psServico,
                            QLineEdit* ptxtNacional, QLineEdit* ptxtImportado)
{
    QString nacional, importado;
    if (!gfExibirPercentualIBPT(psNcm, psExcecao, psServico, &nacional, ptxtImportado ? &importado : nullptr))
        return false;
    if (ptxtNacional) ptxtNacional->setText(nacional);
    // The imported rate is written only for a search by NCM; with a blank NCM the field keeps its
    // text.
    if (ptxtImportado && !psNcm.trimmed().isEmpty()) ptxtImportado->setText(importado);
    return true;
}
