/*
 * Gathers one invoice for printing into a DadosNota held in memory, reading the stored transaction
 * and its lines and turning most values into text for the form. montarDadosNota drives it: it
 * settles the kind first, then loads the header, and goes on to the repeated lines only if the
 * header was found. The kind decides whether product lines, service lines or both are read. The
 * header and line queries are limited to the current unit, while the kind and the observations are
 * looked up by transaction alone.
 */
#include "notas_impressas/dados_nota.h"

#include "calc/impostos_servico.h"
#include "calc/totais.h"
#include "common/consultas.h"
#include "common/extenso.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/literais.h"
#include "common/opcoes.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>

namespace notas {

namespace {

// Asked anew for each query, not kept in DadosNota, so the current unit must not change while an
// invoice is being gathered, or its header and lines would be filtered by different units.
long unidadeDaNota() { return ui::servicos().unidadeAtual(); }

// A null column becomes an empty text, and padding is cut so that the emptiness tests further on
// also catch a column holding only blanks.
QString textoDaNota(const db::Valor& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

QString dinheiroDaNota(const db::Valor& v) { return gfFormatarValor(v.toDouble()); }

QString taxaDaNota(const db::Valor& v) { return gfFormatarNumeroBrasil(v.toDouble(), 2); }

// The form's two decimals, or as many more as the value holds within the company's decimals, so
// that a printed line multiplies out to its total (0,125 kg at 19,9875; 100,00 stays 100,00).
QString numeroComCasasDaNota(double pdValor, int piCasasConfiguradas)
{
    // At least two decimals are asked for even when the company is configured with none or one, so
    // the trimming below has two digits to stop at.
    QString texto = gfFormatarNumeroBrasil(pdValor, std::max(2, piCasasConfiguradas));
    // The comma's place is found once, since chopping from the end cannot move it. With four
    // decimals 2,5 starts as 2,5000 and loses zeros while more than two digits follow the comma,
    // leaving 2,50. A text without a comma gives -1 and is left whole.
    const qsizetype virgula = texto.lastIndexOf(QLatin1Char(','));
    while (virgula >= 0 && texto.size() - virgula - 1 > 2 && texto.endsWith(QLatin1Char('0'))) texto.chop(1);
    return texto;
}

QString telefoneDaNota(const db::Valor& ddd, const db::Valor& telefone)
{
    return gfTelefoneComDDD(textoDaNota(ddd), textoDaNota(telefone));
}

QString dataDaNota(const db::Valor& v)
{
    // An invalid date gives an empty text, so the form shows a blank.
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// "Logradouro, Numero   Complemento", the missing parts empty.
QString enderecoDaNota(const db::Valor& logradouro, const db::Valor& numero, const db::Valor& complemento)
{
    return textoDaNota(logradouro) + QStringLiteral(", ") + textoDaNota(numero) + QStringLiteral("   ")
           + textoDaNota(complemento);
}

// Tests the digits of the company type id, not its value: 1, 12 and 21 pass, 2 and 30 do not.
// montarDadosNota lists the NCM classes only when this holds.
bool industria() { return QString::number(giTipoEmpresaID).contains(QLatin1Char('1')); }

void preencherTransportador(DadosNota& d, long plTransportadorID)
{
    // The carrier fields are set empty first so that their keys exist in conteudo whichever way
    // the function leaves: no carrier, no row found, or values filled in.
    for (long c : {40L, 44L, 45L, 46L, 47L, 48L}) d.conteudo.insert(c, QString());
    if (plTransportadorID <= 0) return;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT P.Nome, P.CpfCnpj, P.IeRg, E.Logradouro, E.Numero, E.Complemento, C.Descricao AS "
                       "Cidade, U.UF FROM (((Pessoa P INNER JOIN PessoaEndereco E ON E.PessoaID = P.PessoaID AND "
                       "E.TipoEnderecoID = 2) LEFT JOIN Bairro B ON B.BairroID = E.BairroID) LEFT JOIN Cidade C ON "
                       "C.CidadeID = B.CidadeID) LEFT JOIN Estado U ON U.EstadoID = C.EstadoID WHERE P.PessoaID = ?"),
        {qlonglong(plTransportadorID)});
    // The address is an inner join on address type 2, so a carrier without one gives no row and
    // the whole block stays blank. With several such addresses only the first row returned is
    // used.
    if (rs.eof()) return;
    d.conteudo[40] = textoDaNota(rs["Nome"]);
    // The person type is fixed at 2 here, whereas field 8 formats the customer's document by the
    // type stored with the customer.
    d.conteudo[44] = gfFormatarCpfCnpj(textoDaNota(rs["CpfCnpj"]), 2);
    d.conteudo[45] = enderecoDaNota(rs["Logradouro"], rs["Numero"], rs["Complemento"]);
    d.conteudo[46] = textoDaNota(rs["Cidade"]);
    d.conteudo[47] = textoDaNota(rs["UF"]);
    d.conteudo[48] = textoDaNota(rs["IeRg"]);
}

// The header values; false when the transaction is not there.
bool preencherCabecalho(DadosNota& d)
{
    // Left joins keep the invoice when a joined record is missing. The city hangs on the district
    // and the state on the city, so a transaction without a district prints no city, state or area
    // code. The aliases keep joined columns such as Codigo and Nome apart from each other and from
    // those T.* brings in.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT T.*, N.Abreviacao AS NaturezaAbreviacao, N.Codigo AS NaturezaCodigo, P.Nome AS ClienteNome, "
            "P.CpfCnpj AS ClienteCpfCnpj, P.TipoPessoaID AS ClienteTipo, P.IeRg AS ClienteIeRg, P.Ccm AS ClienteCcm, "
            "B.Descricao AS BairroDescricao, C.Descricao AS CidadeDescricao, C.PrefixoDDD, E.UF AS EstadoUF, "
            "V.Nome AS VendedorNome, V.Codigo AS VendedorCodigo FROM (((((Transacao T LEFT JOIN Natureza N ON "
            "N.NaturezaID = T.NaturezaID) LEFT JOIN Pessoa P ON P.PessoaID = T.PessoaID) LEFT JOIN Bairro B ON "
            "B.BairroID = T.BairroID) LEFT JOIN Cidade C ON C.CidadeID = B.CidadeID) LEFT JOIN Estado E ON "
            "E.EstadoID = C.EstadoID) LEFT JOIN Pessoa V ON V.PessoaID = T.VendedorID WHERE T.TransacaoID = ? AND "
            "T.UnidadeOperacionalID = ?"),
        {qlonglong(d.transacaoID), qlonglong(unidadeDaNota())});
    // Also taken for a transaction of another unit, as both keys must match. Nothing is in
    // conteudo yet, so the caller is left with an empty header.
    if (rs.eof()) return false;
    QMap<long, QString>& c = d.conteudo;
    const int senso = rs["SensoID"].toInt();
    // Fields 1 and 2 are a pair of marks: SensoID 2 puts the X in the first, 1 in the second, and
    // another value leaves both blank.
    c[1] = senso == 2 ? QStringLiteral("X") : QString();
    c[2] = senso == 1 ? QStringLiteral("X") : QString();
    c[3] = c[61] = d.numero;
    c[4] = textoDaNota(rs["NaturezaAbreviacao"]);
    c[5] = textoDaNota(rs["NaturezaCodigo"]);
    c[7] = textoDaNota(rs["ClienteNome"]);
    c[8] = gfFormatarCpfCnpj(textoDaNota(rs["ClienteCpfCnpj"]), rs["ClienteTipo"].toInt());
    c[9] = dataDaNota(rs["Data"]);
    c[10] = enderecoDaNota(rs["Logradouro"], rs["Numero"], rs["Complemento"]);
    c[11] = textoDaNota(rs["BairroDescricao"]);
    // An empty postcode skips the formatter, so the field stays blank whatever the mask would make
    // of an empty text.
    c[12] = textoDaNota(rs["Cep"]).isEmpty() ? QString() : gfFormatarCep(textoDaNota(rs["Cep"]));
    c[14] = textoDaNota(rs["CidadeDescricao"]);
    c[15] = telefoneDaNota(rs["PrefixoDDD"], rs["Telefone1"]);
    c[16] = textoDaNota(rs["EstadoUF"]);
    c[17] = textoDaNota(rs["ClienteIeRg"]);
    c[30] = dinheiroDaNota(rs["ValorBaseCalculoICMS"]);
    c[31] = gfFormatarValor(rs["ValorTotalICMS"].toDouble(), gdPercentualICMS != -1);
    // The formatter's second argument is on unless gdPercentualICMS is -1. preencherItens makes
    // the same test for the item rate, so change both together.
    c[32] = dinheiroDaNota(rs["TotalBaseCalculoICMSSubst"]);
    c[33] = dinheiroDaNota(rs["TotalICMSSubst"]);
    c[34] = dinheiroDaNota(rs["ValorTotalProdutos"]);
    c[35] = dinheiroDaNota(rs["ValorFrete"]);
    c[36] = dinheiroDaNota(rs["ValorSeguro"]);
    c[37] = dinheiroDaNota(rs["ValorOutrasDespesas"]);
    c[38] = dinheiroDaNota(rs["ValorTotalIPI"]);
    c[39] = dinheiroDaNota(rs["ValorTotalTransacao"]);
    c[41] = rs["FretePagoPessoa"].toInt() != 0 ? QStringLiteral("2") : QStringLiteral("1");
    c[42] = textoDaNota(rs["PlacaVeiculo"]);
    c[43] = textoDaNota(rs["UFPlacaVeiculo"]);
    c[49] = textoDaNota(rs["Quantidade"]);
    c[50] = textoDaNota(rs["Especie"]);
    c[51] = textoDaNota(rs["Marca"]);
    c[52] = textoDaNota(rs["NumeroVolume"]);
    c[53] = textoDaNota(rs["PesoBruto"]);
    c[54] = textoDaNota(rs["PesoLiquido"]);
    const long condicao = long(rs["CondicaoPagamentoID"].toLongLong());
    c[58] = condicao == 0
                ? QString()
                : gfPegarCampoPorID(condicao, QStringLiteral("CondicaoPagamento"), QStringLiteral("Descricao"));
    c[59] = textoDaNota(rs["NumeroPedido"]);
    // ISS withheld and ISS due are stored apart and added for this field: 30,00 withheld and 20,00
    // due print as 50,00.
    c[63] = gfFormatarValor(rs["ValorTotalISSRetido"].toDouble() + rs["ValorTotalISSDevido"].toDouble());
    c[64] = dinheiroDaNota(rs["ValorTotalServicos"]);
    c[70] = textoDaNota(rs["VendedorNome"]);
    c[71] = textoDaNota(rs["VendedorCodigo"]);
    c[72] = gsUsuario;
    const long cliente = long(rs["PessoaID"].toLongLong());
    c[73] = cliente > 0 ? gfMontarEnderecoPessoa(cliente, 4) : QString();
    c[75] = valorPorExtensoNota(rs["ValorTotalTransacao"].toDouble());
    c[76] = cliente > 0 ? gfMontarEnderecoPessoa(cliente, 3) : QString();
    c[77] = textoDaNota(rs["ClienteCcm"]);
    const QDate data = rs["Data"].toDate();
    // Fields 78, 79, 80 and 93 split the one date into day, month name, year and month number: the
    // fifth of March gives 05, the name of month 3, the year, and 03.
    c[78] = data.isValid() ? data.toString(QStringLiteral("dd")) : QString();
    c[79] = data.isValid() ? gfPegarNomeMes(data.month()) : QString();
    c[80] = data.isValid() ? data.toString(QStringLiteral("yyyy")) : QString();
    c[83] = dinheiroDaNota(rs["BaseCalculoISS"]);
    // These marks do not depend on the transaction: each header that was found carries them.
    for (long marca : {87L, 88L, 89L, 90L}) c[marca] = QStringLiteral("X");
    c[91] = dinheiroDaNota(rs["MaterialAplicado"]);
    c[92] = dinheiroDaNota(rs["DeducoesLegais"]);
    c[93] = data.isValid() ? data.toString(QStringLiteral("MM")) : QString();
    preencherTransportador(d, long(rs["TransportadorID"].toLongLong()));
    return true;
}

void preencherItens(DadosNota& d)
{
    // Both conditions are needed: with the option on but no special discount in the transaction,
    // the lines keep ValorUnitario. When both hold, the lines show the original price and the
    // discount stands by itself in descontoEspecial, which montarDadosNota fills under the same
    // option.
    const bool comDesconto = gbImprimirDescontoEspecial && gfSomarDescontoEspecial(d.transacaoID) > 0;
    const int casasQuantidade = gfCasasQuantidade(), casasUnitario = gfCasasValorUnitario();
    const bool icmsQuatroCasas = gdPercentualICMS != -1;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT P.Codigo, P.Descricao, P.ClassificacaoFiscalID, P.SituacaoTributaria, U.Simbologia, "
                       "CF.Codigo AS NCM, L.Quantidade, L.ValorUnitario, L.ValorItemOriginal, L.ValorAliquotaICMS, "
                       "L.ValorAliquotaIPI, L.ValorIPI FROM ((TransacaoProduto L LEFT JOIN Produto P ON P.ProdutoID = "
                       "L.ProdutoID) LEFT JOIN UnidadeMedida U ON U.UnidadeMedidaID = P.UnidadeMedidaID) LEFT JOIN "
                       "ClassificacaoFiscal CF ON CF.ClassificacaoFiscalID = P.ClassificacaoFiscalID WHERE "
                       "L.TransacaoID = ? AND L.UnidadeOperacionalID = ? ORDER BY L.TransacaoProdutoID"),
        {qlonglong(d.transacaoID), qlonglong(unidadeDaNota())});
    for (; !rs.eof(); rs.moveNext()) {
        ItemNota i;
        i.codigo = textoDaNota(rs["Codigo"]);
        i.descricao = textoDaNota(rs["Descricao"]);
        const long classe = long(rs["ClassificacaoFiscalID"].toLongLong());
        // The item shows the class id as a plain number; preencherClassificacoes lists the same
        // number beside its NCM code, so the two must stay in the same form.
        i.cla = classe > 0 ? QString::number(classe) : QString();
        i.classificacaoFiscal = classe > 0 ? textoDaNota(rs["NCM"]) : QString();
        i.sit = textoDaNota(rs["SituacaoTributaria"]);
        i.unidade = textoDaNota(rs["Simbologia"]);
        const double quantidade = rs["Quantidade"].toDouble();
        i.valorUnitarioNumero = comDesconto ? rs["ValorItemOriginal"].toDouble() : rs["ValorUnitario"].toDouble();
        // The total is worked out from the unit value chosen above, so it follows the original
        // price when that one is printed. The stored figures are multiplied in full and only the
        // product is rounded: 0,125 at 19,9875 is 2,4984375 and becomes 2,50.
        i.valorTotalNumero = gfArredondar(quantidade * i.valorUnitarioNumero, 2);
        i.quantidade = numeroComCasasDaNota(quantidade, casasQuantidade);
        i.valorUnitario = numeroComCasasDaNota(i.valorUnitarioNumero, casasUnitario);
        i.valorTotal = gfFormatarValor(i.valorTotalNumero);
        i.icms = gfFormatarValor(rs["ValorAliquotaICMS"].toDouble(), icmsQuatroCasas);
        i.ipi = taxaDaNota(rs["ValorAliquotaIPI"]);
        i.valorIpi = dinheiroDaNota(rs["ValorIPI"]);
        d.itens.push_back(i);
    }
}

void preencherServicos(DadosNota& d, bool pbSomenteServicos)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT S.Codigo, S.Descricao, U.Simbologia, SG.Descricao AS SubGrupo, L.ComplementoServico, "
                       "L.Quantidade, L.ValorUnitario, L.PercentualISS, T.ValorTotalISSRetido, T.ValorTotalINSSRetido, "
                       "T.ValorTotalPISRetido, T.ValorTotalIRRFRetido FROM (((TransacaoServico L INNER JOIN Transacao "
                       "T ON T.TransacaoID = L.TransacaoID) LEFT JOIN Servico S ON S.ServicoID = L.ServicoID) LEFT "
                       "JOIN UnidadeMedida U ON U.UnidadeMedidaID = S.UnidadeMedidaID) LEFT JOIN SubGrupoServico SG "
                       "ON SG.SubGrupoServicoID = S.SubGrupoServicoID WHERE L.TransacaoID = ? AND "
                       "L.UnidadeOperacionalID = ? ORDER BY L.TransacaoServicoID"),
        {qlonglong(d.transacaoID), qlonglong(unidadeDaNota())});
    // Without service lines retencao stays unset, which tells such an invoice from one whose
    // withholdings are all zero.
    if (rs.eof()) return;
    // On a services invoice the CFOP field takes the service subgroup of the first line, even if
    // later lines belong to others. A unified invoice leaves the field as the header set it.
    if (pbSomenteServicos) d.conteudo[campo::kCfop] = textoDaNota(rs["SubGrupo"]);
    // The withheld totals belong to the transaction and the join repeats them on each line, so
    // they are read once from the first row; summing them in the loop would count them once per
    // service. The recordset is not moved, so the loop still starts at the first service.
    RetencaoNota r;
    r.iss = gfArredondar(rs["ValorTotalISSRetido"].toDouble(), 2);
    r.inss = gfArredondar(rs["ValorTotalINSSRetido"].toDouble(), 2);
    r.pis = gfArredondar(rs["ValorTotalPISRetido"].toDouble(), 2);
    r.irrf = gfArredondar(rs["ValorTotalIRRFRetido"].toDouble(), 2);
    d.retencao = r;
    for (; !rs.eof(); rs.moveNext()) {
        ServicoNota s;
        s.codigo = textoDaNota(rs["Codigo"]);
        s.descricao = textoDaNota(rs["Descricao"]);
        s.complemento = textoDaNota(rs["ComplementoServico"]);
        s.unidade = textoDaNota(rs["Simbologia"]);
        s.quantidade = gfArredondar(rs["Quantidade"].toDouble(), 2);
        s.valorUnitario = gfArredondar(rs["ValorUnitario"].toDouble(), 2);
        // Multiplies the stored figures, not the two rounded ones above: 3 at 33,333 is 99,999 and
        // gives 100,00, where 3 at 33,33 would give 99,99.
        s.valorTotal = gfArredondar(rs["Quantidade"].toDouble() * rs["ValorUnitario"].toDouble(), 2);
        s.aliquotaIss = gfArredondar(rs["PercentualISS"].toDouble(), 2);
        d.servicos.push_back(s);
    }
}

void preencherClassificacoes(DadosNota& d)
{
    // DISTINCT lists a class once however many items share it, and the inner joins drop products
    // without a class, so the list may be empty.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT DISTINCT CF.ClassificacaoFiscalID, CF.Codigo FROM (TransacaoProduto L INNER JOIN "
                       "Produto P ON P.ProdutoID = L.ProdutoID) INNER JOIN ClassificacaoFiscal CF ON "
                       "CF.ClassificacaoFiscalID = P.ClassificacaoFiscalID WHERE L.TransacaoID = ? AND "
                       "L.UnidadeOperacionalID = ? ORDER BY CF.ClassificacaoFiscalID"),
        {qlonglong(d.transacaoID), qlonglong(unidadeDaNota())});
    for (; !rs.eof(); rs.moveNext())
        d.classificacoes.push_back(
            {QString::number(rs["ClassificacaoFiscalID"].toLongLong()), textoDaNota(rs["Codigo"])});
}

void preencherDuplicatas(DadosNota& d)
{
    // The printed suffix depends on this order, so LancamentoID settles equal due dates; without
    // it the same installments could swap numbers between two printings.
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT DataVencimento, ValorOriginal FROM Lancamento WHERE TransacaoID = ? AND "
                                 "UnidadeOperacionalID = ? ORDER BY DataVencimento, LancamentoID"),
                             {qlonglong(d.transacaoID), qlonglong(unidadeDaNota())});
    int ordinal = 0;
    // The ordinal is raised before use, so invoice 00123 with three installments gives 00123-1,
    // 00123-2 and 00123-3.
    for (; !rs.eof(); rs.moveNext())
        d.duplicatas.push_back({d.numero + QLatin1Char('-') + QString::number(++ordinal),
                                dataDaNota(rs["DataVencimento"]), dinheiroDaNota(rs["ValorOriginal"])});
}

} // namespace

bool mfVerificarSomenteProduto(long plTransacaoID)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT TipoTransacaoID FROM Transacao WHERE TransacaoID = ?"),
                             {qlonglong(plTransacaoID)});
    // tipoNotaDaTransacao turns this false into the services kind.
    if (rs.eof()) return false;
    const int tipo = rs.campo(0).toInt();
    return tipo == 1 || tipo == 4 || tipo == 5 || tipo == 6;
}

int tipoNotaDaTransacao(long plTransacaoID)
{
    // The company's option comes before the transaction's type, so a unified company gets its kind
    // without a query.
    if (gfPegarNotaFiscalUnificada()) return kNotaUnificada;
    return mfVerificarSomenteProduto(plTransacaoID) ? kNotaProdutos : kNotaServicos;
}

DadosNota montarDadosNota(long plTransacaoID, const QString& psNumero)
{
    DadosNota d;
    d.transacaoID = plTransacaoID;
    d.numero = psNumero;
    d.tipoNota = tipoNotaDaTransacao(plTransacaoID);
    // Set before the header is read so that the early return below still hands over one
    // observation line.
    d.observacoes = QStringList{QString()};
    if (!preencherCabecalho(d)) return d;
    // Both tests exclude the opposite kind instead of asking for their own, which is how a unified
    // invoice passes both and gets items and services.
    if (d.tipoNota != kNotaServicos) preencherItens(d);
    if (d.tipoNota != kNotaProdutos) preencherServicos(d, d.tipoNota == kNotaServicos);
    if (industria()) preencherClassificacoes(d);
    preencherDuplicatas(d);
    d.observacoes = mfPegarObservacao(plTransacaoID);
    // With the option off the discount stays 0, in step with preencherItens, which then prints the
    // discounted unit values.
    if (gbImprimirDescontoEspecial) d.descontoEspecial = gfSomarDescontoEspecial(plTransacaoID);
    d.aliquotaIssUnica = gfPegarAliquotaISSTransacao(plTransacaoID);
    return d;
}

QStringList mfPegarObservacao(long plTransacaoID)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT OutrasInformacoes FROM Transacao WHERE TransacaoID = ?"),
                             {qlonglong(plTransacaoID)});
    QString texto = rs.eof() ? QString() : textoDaNota(rs.campo(0));
    // A lone full stop counts as no observation. Splitting the empty text still yields one empty
    // element, which keeps the list from being empty.
    if (texto == QStringLiteral(".")) texto.clear();
    QStringList linhas;
    // The pair \r\n stands first in the pattern so that it counts as one break; otherwise each
    // such line end would add a blank line. Blank lines inside the text are kept.
    for (const QString& l : texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) linhas << l.trimmed();
    return linhas;
}

QString valorPorExtensoNota(double pdValor)
{
    // The cut comes after the asterisks are added, so a long amount loses asterisks first and
    // words only once it passes 200 characters by itself.
    return (gfEscreverValorExtenso(pdValor).toUpper() + QStringLiteral(" * * * * * * * * * * * * * ")).left(200);
}

} // namespace notas
