// The transaction printout: the captions come from the screen and the unit, the lines from
// the stored transaction.
#include "common/cabecalho_empresa.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "common/rodape.h"
#include "platform/db/conexao.h"
#include "platform/report/formato.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/servicos.h"
#include "transactions/impressao_venda.h"
#include "transactions/telas/frmVenda.h"
#include "transactions/telas/rpt_rvenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Reads a panel's text as a Brazilian number and formats it again, so an empty or unreadable panel
// prints as a formatted zero instead of a blank.
QString valorDoPainelImpressao(const QLabel* l)
{
    double v = 0;
    return gfFormatarValor(gfLerNumeroBrasil(l->text().trimmed(), &v) ? v : 0);
}

// Applies the configured note mask. With no mask the typed text is returned untouched; with one it
// passes through a double, so text that is not a number would be formatted as 0.
QString numeroNotaImpressao(const QString& numero)
{
    const QString mascara = gfPegarFormatacaoNumeroNota();
    return mascara.isEmpty() ? numero : report::formatarNumero(numero.toDouble(), mascara);
}

} // namespace

// Gathers the captions from the form, the company header and a query on the person, then passes
// them with the transaction number to the report, which gets the lines by that number. Values
// edited on screen but not yet saved therefore show in the captions.
void frmVenda::msImprimir()
{
    const long transacao = venda_.cabecalho().transacaoId;
    // Without a stored transaction there are no lines to print, so nothing happens.
    if (transacao <= 0) return;
    const QString logotipo = gfPegarCaminhoLogotipo();
    const comum::CabecalhoEmpresa empresa = comum::lerCabecalhoEmpresa(ui::servicos().unidadeAtual());
    QString codigo;
    // Stays 2 when the person is not found; the value decides how the CNPJ/CPF is formatted
    // further down.
    int tipoPessoa = 2;
    {
        // The braces end the recordset's life as soon as both columns are copied, before the rest
        // of the printout is prepared.
        db::Recordset rs =
            goConexao->consultar(QStringLiteral("SELECT Codigo, TipoPessoaID FROM Pessoa WHERE PessoaID = ?"),
                                 {qlonglong(venda_.cabecalho().pessoaId)});
        if (!rs.eof()) {
            codigo = rs["Codigo"].toString().trimmed();
            tipoPessoa = int(rs["TipoPessoaID"].toLongLong());
        }
    }
    // Decides whether the code is purely numeric. Code "12" equals its own digits and is padded,
    // giving "0012 - " before the name; "A12" differs from "12" and prints as it is. Codes longer
    // than four digits are not cut, and an empty code leaves just the name.
    const QString numeroCodigo = gfExtrairNumeros(codigo);
    QString cliente = cmbCliente->texto();
    if (!codigo.isEmpty())
        cliente = (numeroCodigo == codigo ? codigo.rightJustified(4, QLatin1Char('0')) : codigo) + QStringLiteral(" - ")
                  + cliente;
    // The note number wins over the manual one; with both blank, five spaces stay after the
    // caption.
    QString nota = QStringLiteral("     ");
    if (!txtNumeroNota->text().trimmed().isEmpty())
        nota = numeroNotaImpressao(txtNumeroNota->text().trimmed());
    else if (!txtNumeroNotaManual->text().trimmed().isEmpty())
        nota = numeroNotaImpressao(txtNumeroNotaManual->text().trimmed());
    // This writes to the form itself, so the user also sees 0,00 afterwards.
    if (panDescontoTotal->text().trimmed().isEmpty()) panDescontoTotal->setText(QStringLiteral("0,00"));
    // Both start at 0 because the results of the two reads are not checked.
    double produtos = 0, servicos = 0;
    gfLerNumeroBrasil(panTotalProdutos[0]->text().trimmed(), &produtos);
    gfLerNumeroBrasil(panServicos[0]->text().trimmed(), &servicos);
    // Each pair is a report label's name and its text, so a name changed here must change in the
    // report too. Some labels carry something other than their name says: lblEmailCliente prints
    // the CNPJ/CPF and lblNumeroOrcamento the window title with the transaction number, 57
    // becoming 000057. The trade name is left blank when there is a logo. lblTotalVenda adds
    // products and services, so 100 and 50 print as 150, while lblTotalTransacao and
    // lblValorTransacao both come from panTotalNota[0].
    const QList<std::pair<QString, QString>> rotulos{
        {QStringLiteral("lblRazao"), empresa.razao},
        {QStringLiteral("lblCnpj"), empresa.cnpj},
        {QStringLiteral("lblEmail"), empresa.email},
        {QStringLiteral("lblSite"), empresa.site},
        {QStringLiteral("lblFantasia"), logotipo.isEmpty() ? empresa.fantasia : QString()},
        {QStringLiteral("lblIe"), empresa.ieRg.isEmpty() ? QString() : QStringLiteral("I.E.: ") + empresa.ieRg},
        {QStringLiteral("lblEndereco"), empresa.endereco},
        {QStringLiteral("lblBairro"), empresa.bairro},
        {QStringLiteral("lblFones"), empresa.fones},
        {QStringLiteral("lblCliente"), cliente},
        {QStringLiteral("lblNumeroOrcamento"), QStringLiteral("Relatório de ") + windowTitle() + QStringLiteral(" - ")
                                                   + QString::number(transacao).rightJustified(6, QLatin1Char('0'))},
        {QStringLiteral("lblEnderecoCliente"), txtEndereco->text() + QStringLiteral(", ") + txtNumeroE->text()
                                                   + QLatin1Char(' ') + txtComplemento->text() + QLatin1Char(' ')
                                                   + gfFormatarCep(txtCep->textoSemMascara())},
        {QStringLiteral("lblCidadeCliente"), cmbBairro->texto() + QLatin1Char('/') + panUF->text()},
        {QStringLiteral("lblFoneCliente"),
         QStringLiteral("(") + panDdd1->text() + QStringLiteral(")") + txtFone1->text()},
        {QStringLiteral("lblEmailCliente"),
         QStringLiteral("CNPJ/CPF: ") + gfFormatarCpfCnpj(txtCliente->text(), tipoPessoa)},
        {QStringLiteral("lblPedido"), QStringLiteral("Pedido N.º ") + txtImpPedidoVenda->text()},
        {QStringLiteral("lblNota"), QStringLiteral("Nota Fiscal N.º ") + nota},
        {QStringLiteral("lblVencimento"),
         QStringLiteral(" Vencimento: ") + transacoes::textoVencimentosImpressao(transacao)},
        {QStringLiteral("lblNatureza"),
         QStringLiteral("Natureza de Operação: ") + txtNatureza->text() + QStringLiteral(" - ") + cmbNatureza->texto()},
        {QStringLiteral("lblTotalTransacao"),
         QStringLiteral("Total Transação: ") + valorDoPainelImpressao(panTotalNota[0])},
        {QStringLiteral("lblCondPagto"), QStringLiteral("Cond.Pagto.: ") + cmbCondicoes->texto()},
        {QStringLiteral("lblVendedor"),
         lblVendedor->text() + QStringLiteral("/Representante: ") + cmbVendedor->texto()},
        {QStringLiteral("lblDataPrevia"), QStringLiteral("Data: ") + txtDataTransacao->texto()},
        {QStringLiteral("lblIPI"), QStringLiteral("IPI: ") + valorDoPainelImpressao(panTotalIPI[0])},
        {QStringLiteral("lblICMS"), QStringLiteral("ICMS: ") + valorDoPainelImpressao(panTotalICMS[0])},
        {QStringLiteral("lblIRRF"), QStringLiteral("IRRF: ") + valorDoPainelImpressao(panIRRF[0])},
        {QStringLiteral("lblISSRetido"), QStringLiteral("ISS Retido: ") + valorDoPainelImpressao(panISSRetido[0])},
        {QStringLiteral("lblPis"), QStringLiteral("Pis, Cofins e CSSL: ") + valorDoPainelImpressao(panPis[0])},
        {QStringLiteral("lblInss"), QStringLiteral("INSS Retido: ") + valorDoPainelImpressao(panINSS[0])},
        {QStringLiteral("lblCentroCusto"), cmbCusto->texto()},
        {QStringLiteral("lblObservacao"), txtOutros->toPlainText()},
        {QStringLiteral("lblTotalVenda"), gfFormatarValor(produtos + servicos)},
        {QStringLiteral("lblFrete"), valorDoPainelImpressao(panFrete)},
        {QStringLiteral("lblICMSST"), valorDoPainelImpressao(panTotalICMS[2])},
        {QStringLiteral("lblValorTransacao"), valorDoPainelImpressao(panTotalNota[0])}};
    // The permission travels in the form's tag, as it does for the deletions.
    transacoes::gfImprimirRvenda(transacao, qint16(tag().toInt()), rotulos, logotipo);
    gfMostrarMensagemRodape(QString());
    ui::focarSePuder(this);
}
