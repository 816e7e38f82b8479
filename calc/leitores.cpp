#include "calc/leitores.h"

#include "calc/consultas.h"
#include "calc/impostos_produto.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/ui/dialogos.h"

bool gfVerificarHistoricoIVAICMS(long plHistoricoId)
{
    return calc::primeiroValor(QStringLiteral("SELECT DadosIVAICMS FROM Historico WHERE HistoricoID = ?"),
                               {qlonglong(plHistoricoId)})
        .toBool();
}

QString gfMontarTextoICMSRetido(long plTransacaoId)
{
    struct Grupo {
        double margem;
        double base;
        double icmsST;
    };
    QList<Grupo> grupos;
    {
        db::Recordset rs = calc::consultar(
            QStringLiteral("SELECT Produto.IVASubstituicaoTributaria AS Margem, TransacaoProduto.ValorICMSSubst AS ST, "
                           "TransacaoProduto.ValorUnitario * TransacaoProduto.Quantidade AS Base FROM TransacaoProduto "
                           "INNER JOIN Produto ON TransacaoProduto.ProdutoID = Produto.ProdutoID "
                           "WHERE TransacaoProduto.TransacaoID = ? AND TransacaoProduto.ValorICMSSubst > 0 "
                           "ORDER BY Produto.IVASubstituicaoTributaria"),
            {qlonglong(plTransacaoId)});
        for (; !rs.eof(); rs.moveNext()) {
            const double margem = rs["Margem"].toDouble();
            if (grupos.isEmpty() || grupos.last().margem != margem) grupos.append({margem, 0, 0});
            grupos.last().base += rs["Base"].toDouble();
            grupos.last().icmsST += rs["ST"].toDouble();
        }
    }
    QString texto;
    for (const Grupo& g : grupos) {
        texto += QStringLiteral("BC ICMS RETIDO - IVA ") + gfFormatarNumeroBrasil(g.margem, 2) + QStringLiteral("% R$ ")
                 + gfFormatarNumeroBrasil(g.base, 2).rightJustified(10, QLatin1Char(' '))
                 + QStringLiteral(" ICMS RETIDO R$ ")
                 + gfFormatarNumeroBrasil(g.icmsST, 2).rightJustified(10, QLatin1Char(' ')) + QStringLiteral("\r\n");
    }
    return texto;
}

namespace {

// The product named as the clerk knows it, for the messages of a missing rate.
QString produtoDoCupom(long plProdutoId)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT Codigo, Descricao FROM Produto WHERE ProdutoID = ?"),
                                       {qlonglong(plProdutoId)});
    if (rs.eof()) return QString();
    return QStringLiteral("\"") + rs["Codigo"].toString().trimmed() + QStringLiteral(" - ")
           + rs["Descricao"].toString().trimmed() + QStringLiteral("\"");
}

// The coupon's ICMS rate without a fixed company percentage, as the sale lines take it for the
// final consumer in the company's state: the state's rate, or the product's table for that state
// when the company takes rates from the product. Empty, with the message to show, when the
// rate is missing.
std::optional<double> aliquotaICMSCupom(long plProdutoId, QString& psFalta)
{
    db::Recordset estado =
        calc::consultar(QStringLiteral("SELECT Estado.EstadoID, Estado.UF, Estado.PercentualICMS FROM Configuracao "
                                       "INNER JOIN Estado ON Configuracao.EstadoID = Estado.EstadoID "
                                       "WHERE Configuracao.ClienteID = 7"));
    const QString produto = produtoDoCupom(plProdutoId);
    if (estado.eof()) {
        psFalta = QStringLiteral("O produto ") + produto
                  + QStringLiteral(" não tem alíquota do ICMS: informe o Estado da empresa em Dados da Empresa.");
        return std::nullopt;
    }
    const long estadoId = long(estado["EstadoID"].toLongLong());
    const QString uf = estado["UF"].toString().trimmed();
    const bool revendedorConsumidor = calc::campoConfiguracao(QStringLiteral("UtilizarRevendedorConsumidor")).toBool();
    if (!revendedorConsumidor && gfPegarOrigemAliquotaICMS() == QLatin1String("Produto")) {
        const std::optional<AliquotaProdutoEstado> a = lerAliquotaProdutoEstado(plProdutoId, estadoId);
        if (a) return a->aliquotaICMS;
        psFalta = textoAliquotaProdutoAusente(plProdutoId, estadoId);
        return std::nullopt;
    }
    const db::Valor percentual = estado["PercentualICMS"];
    if (percentual.isNull() || percentual.toDouble() <= 0) {
        psFalta = QStringLiteral("O produto ") + produto + QStringLiteral(" não tem alíquota do ICMS: informe o ")
                  + QStringLiteral("percentual do ICMS de ") + uf + QStringLiteral(" no cadastro de Estados.");
        return std::nullopt;
    }
    return percentual.toDouble();
}

} // namespace

bool gfCalcularImpostosItemCupom(long plProdutoId, double& pdValorUnitario, double& pdAliquotaICMS, double& pdValorICMS,
                                 double& pdAliquotaIPI, double& pdValorIPI)
{
    const bool porProduto = gdPercentualICMS == -1;
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT ValorReais, AliquotaIPI FROM Produto WHERE ProdutoID = ?"),
                        {qlonglong(plProdutoId)});
    std::optional<double> aliquotaProduto;
    QString falta =
        QStringLiteral("Verifique o Endereço de Cobrança deste Cliente ou as Alíquotas do ICMS deste Produto.");
    if (!rs.eof() && porProduto) aliquotaProduto = aliquotaICMSCupom(plProdutoId, falta);
    if (rs.eof() || (porProduto && !aliquotaProduto)) {
        ui::dialogos().mensagem(falta, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return false;
    }
    const double preco = gfArredondar(rs["ValorReais"].toDouble(), 2);
    const double aliquotaIPI = gfArredondar(rs["AliquotaIPI"].toDouble(), 2);
    const double aliquotaICMS = porProduto ? gfArredondar(*aliquotaProduto, 2) : gfArredondar(gdPercentualICMS, 4);
    const double valorIPI = gfArredondar(preco * aliquotaIPI / 100.0, 2);
    pdValorUnitario = preco;
    pdAliquotaIPI = aliquotaIPI;
    pdValorIPI = valorIPI;
    pdAliquotaICMS = aliquotaICMS;
    pdValorICMS = porProduto ? gfArredondar((preco + valorIPI) * aliquotaICMS / 100.0, 2)
                             : gfArredondar(preco * aliquotaICMS / 100.0, 4);
    return true;
}

QString gfPegarDadosFCI(long plProdutoId, double& pdPercentual, QDate& pdtVerificacao, QString& psHoraVerificacao)
{
    const QDate semData(1900, 1, 1);
    pdPercentual = 0;
    pdtVerificacao = semData;
    psHoraVerificacao.clear();

    const QString junta =
        QStringLiteral(" FROM FCIApuracao INNER JOIN FCIFormulario ON "
                       "FCIApuracao.FCIFormularioId = FCIFormulario.FCIFormularioId "
                       "WHERE FCIApuracao.ProdutoID = ? AND FCIApuracao.FCINumeroControle IS NOT NULL");
    const db::Valor data = calc::primeiroValor(QStringLiteral("SELECT MAX(FCIFormulario.FCIDataRecepcao)") + junta,
                                               {qlonglong(plProdutoId)});
    if (data.isNull()) return QString();
    const db::Valor hora = calc::primeiroValor(QStringLiteral("SELECT MAX(FCIFormulario.FCIHoraRecepcao)") + junta
                                                   + QStringLiteral(" AND FCIFormulario.FCIDataRecepcao = ?"),
                                               {qlonglong(plProdutoId), data.variant()});
    if (hora.isNull()) return QString();
    db::Recordset rs = calc::consultar(
        QStringLiteral(
            "SELECT FCIApuracao.FCINumeroControle, FCIApuracao.FCIPercentualAtual, FCIFormulario.FCIDataVerif, "
            "FCIFormulario.FCIHoraVerif")
            + junta + QStringLiteral(" AND FCIFormulario.FCIDataRecepcao = ? AND FCIFormulario.FCIHoraRecepcao = ?"),
        {qlonglong(plProdutoId), data.variant(), hora.variant()});
    if (rs.eof()) return QString();
    pdPercentual = gfArredondar(rs["FCIPercentualAtual"].toDouble(), 2);
    const db::Valor verificacao = rs["FCIDataVerif"];
    if (!verificacao.isNull() && verificacao.toDate().isValid()) pdtVerificacao = verificacao.toDate();
    psHoraVerificacao = rs["FCIHoraVerif"].toString();
    return rs["FCINumeroControle"].toString();
}

namespace {
const QString kCompras = QStringLiteral(
    " FROM Transacao INNER JOIN TransacaoProduto ON Transacao.TransacaoID = TransacaoProduto.TransacaoID "
    "WHERE Transacao.TipoTransacaoID = 5 AND Transacao.SensoID = 1 AND TransacaoProduto.ProdutoID = ? "
    "AND Transacao.UnidadeOperacionalID = ?");

QString textoValor(const db::Valor& v)
{
    return v.isNull() ? QStringLiteral("0") : gfFormatarNumeroBrasil(v.toDouble(), 2);
}
} // namespace

QString gfPegarUltimoValorCompra(long plProdutoId)
{
    const QVariantList p{qlonglong(plProdutoId), qlonglong(calc::unidadeAtual())};
    const db::Valor data = calc::primeiroValor(QStringLiteral("SELECT MAX(Transacao.Data)") + kCompras, p);
    if (data.isNull()) return QStringLiteral("0");
    return textoValor(calc::primeiroValor(QStringLiteral("SELECT MAX(TransacaoProduto.ValorUnitario)") + kCompras
                                              + QStringLiteral(" AND Transacao.Data = ?"),
                                          {p[0], p[1], data.variant()}));
}

QString gfPegarValorEntradaProduto(long plProdutoId, const QDate& pdtData, const QString& psModo, const QDate& pdtFim)
{
    QVariantList p{qlonglong(plProdutoId), qlonglong(calc::unidadeAtual()), pdtData};
    if (psModo == QLatin1String("ULTIMOVALOR")) {
        // The price of the latest purchase on or before the date, not the highest of them; a
        // purchase stored with a time of day on the date counts, as in the stock up to the date.
        p[2] = pdtData.addDays(1);
        return textoValor(calc::primeiroValor(
            QStringLiteral("SELECT TransacaoProduto.ValorUnitario") + kCompras
                + QStringLiteral(" AND Transacao.Data < ? ORDER BY Transacao.Data DESC, Transacao.TransacaoID DESC, "
                                 "TransacaoProduto.TransacaoProdutoID DESC"),
            p));
    }
    if (psModo == QLatin1String("MEDIASIMPLES")) {
        QString sql = QStringLiteral("SELECT AVG(TransacaoProduto.ValorUnitario)") + kCompras
                      + QStringLiteral(" AND Transacao.Data >= ?");
        if (pdtFim.isValid()) {
            sql += QStringLiteral(" AND Transacao.Data < ?");
            p << pdtFim.addDays(1);
        }
        return textoValor(calc::primeiroValor(sql, p));
    }
    return QStringLiteral("0");
}

double gfPegarUltimoValorCusto(long plProdutoId, long plUnidadeOperacionalId)
{
    return calc::primeiroValor(
               QStringLiteral("SELECT TransacaoProduto.ValorUnitario FROM Transacao INNER JOIN TransacaoProduto "
                              "ON Transacao.TransacaoID = TransacaoProduto.TransacaoID WHERE Transacao.SensoID = 1 "
                              "AND TransacaoProduto.ProdutoID = ? AND Transacao.UnidadeOperacionalID = ? "
                              "ORDER BY Transacao.Data DESC, Transacao.TransacaoID DESC"),
               {qlonglong(plProdutoId), qlonglong(plUnidadeOperacionalId)})
        .toDouble();
}

void gfPegarCotacaoMoeda(long plMoedaId, QDate& pdtData, double& pdValor)
{
    pdValor = 0;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT Data, ValorEmMoedaCorrente FROM IndiceMonetario WHERE MoedaID = ? ORDER BY Data DESC"),
        {qlonglong(plMoedaId)});
    if (rs.eof()) return;
    pdtData = rs["Data"].toDate();
    pdValor = rs["ValorEmMoedaCorrente"].toDouble();
}

bool gfPegarFreteTransacao(long plTransacaoId, double& pdValorFrete)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT FretePagoPessoa, ValorFrete FROM Transacao WHERE TransacaoID = ?"),
                        {qlonglong(plTransacaoId)});
    if (rs.eof()) return false;
    pdValorFrete = rs["ValorFrete"].toDouble();
    return rs["FretePagoPessoa"].toBool();
}

long gfPegarCentroCustoProduto(long plProdutoId)
{
    return static_cast<long>(
        calc::primeiroValor(QStringLiteral("SELECT CentroCustoID FROM Produto WHERE ProdutoID = ?"),
                            {qlonglong(plProdutoId)})
            .toLongLong());
}

long gfPegarCentroCustoServico(long plServicoId)
{
    return static_cast<long>(
        calc::primeiroValor(QStringLiteral("SELECT CentroCustoID FROM Servico WHERE ServicoID = ?"),
                            {qlonglong(plServicoId)})
            .toLongLong());
}
