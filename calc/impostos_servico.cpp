#include "calc/impostos_servico.h"

#include "calc/consultas.h"
#include "calc/precos.h"
#include "common/formatacao.h"

#include <cmath>

double valorLinhaServico(double pdPreco, double pdQuantidade, const QString& psUnidade)
{
    if (psUnidade.trimmed().toUpper() != QLatin1String("HR")) return pdPreco * pdQuantidade;
    // h,mm: the two decimals are minutes. Work in hundredths so 1.30 reads as 130 exactly.
    const double centesimos = gfArredondar(pdQuantidade * 100.0, 0);
    const double horas = std::trunc(centesimos / 100.0);
    const double minutos = centesimos - horas * 100.0;
    return gfArredondar(pdPreco * horas + pdPreco / 60.0 * minutos, 2);
}

ImpostosServico gfCalcularImpostosServico(double pdPreco, double pdQuantidade, double pdAliquotaISS,
                                          const RetencoesServico& r, double pdDeducaoBaseISS, double pdDeducaoBaseINSS,
                                          const QString& psUnidade)
{
    ImpostosServico s;
    s.valor = valorLinhaServico(pdPreco, pdQuantidade, psUnidade);

    if (pdDeducaoBaseISS > 0) {
        s.iss = gfArredondar((s.valor - pdDeducaoBaseISS) * pdAliquotaISS / 100.0, 2);
        if (s.iss < 0) s.iss = 0;
    } else {
        s.iss = gfArredondar(s.valor * pdAliquotaISS / 100.0, 2);
    }
    if (r.retencaoISS)
        s.issRetido = s.iss;
    else
        s.issPagar = s.iss;

    if (r.retencaoPIS) {
        s.pis = s.valor * r.aliquotaPIS / 100.0;
        s.cofins = s.valor * r.aliquotaCofins / 100.0;
        s.cssl = s.valor * r.aliquotaCSSL / 100.0;
    }
    if (r.retencaoINSS) {
        if (pdDeducaoBaseINSS > 0) {
            s.inss = (s.valor - pdDeducaoBaseINSS) * r.aliquotaINSS / 100.0;
            if (s.inss < 0) s.inss = 0;
        } else {
            s.inss = s.valor * r.aliquotaINSS / 100.0;
        }
    }
    if (r.retencaoIRRF) s.irrf = s.valor * r.aliquotaIRRF / 100.0;
    return s;
}

double aliquotaISSCidadeCliente(long plServicoId, long plClienteId)
{
    return calc::primeiroValor(QStringLiteral("SELECT ServicoAliquota.AliquotaISS FROM (ServicoAliquota "
                                              "INNER JOIN Bairro ON ServicoAliquota.CidadeID = Bairro.CidadeID) "
                                              "INNER JOIN PessoaEndereco ON Bairro.BairroID = PessoaEndereco.BairroID "
                                              "WHERE ServicoAliquota.ServicoID = ? AND PessoaEndereco.PessoaID = ? "
                                              "AND PessoaEndereco.TipoEnderecoID = 3"),
                               {qlonglong(plServicoId), qlonglong(plClienteId)})
        .toDouble();
}

std::optional<DadosServico> lerCadastroServico(long plServicoId)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral(
            "SELECT Servico.ValorReais, Servico.PercentualISS, Servico.PercentualPIS, "
            "Servico.PercentualCSSL, Servico.PercentualINSS, Servico.PercentualCofins, "
            "Servico.PercentualIRRF, Servico.RetencaoISS, Servico.RetencaoPIS, "
            "Servico.RetencaoINSS, Servico.RetencaoIRRF, UnidadeMedida.Simbologia "
            "FROM Servico LEFT JOIN UnidadeMedida ON Servico.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID "
            "WHERE Servico.ServicoID = ?"),
        {qlonglong(plServicoId)});
    if (rs.eof()) return std::nullopt;

    DadosServico d;
    d.preco = rs["ValorReais"].toDouble();
    d.aliquotaISS = rs["PercentualISS"].toDouble();
    d.retencoes.aliquotaPIS = rs["PercentualPIS"].toDouble();
    d.retencoes.aliquotaCSSL = rs["PercentualCSSL"].toDouble();
    d.retencoes.aliquotaINSS = rs["PercentualINSS"].toDouble();
    d.retencoes.aliquotaCofins = rs["PercentualCofins"].toDouble();
    d.retencoes.aliquotaIRRF = rs["PercentualIRRF"].toDouble();
    d.retencoes.retencaoISS = rs["RetencaoISS"].toBool();
    d.retencoes.retencaoPIS = rs["RetencaoPIS"].toBool();
    d.retencoes.retencaoINSS = rs["RetencaoINSS"].toBool();
    d.retencoes.retencaoIRRF = rs["RetencaoIRRF"].toBool();
    d.unidade = rs["Simbologia"].toString().toUpper();
    return d;
}

DadosServico comAliquotaDaCidade(DadosServico d, double pdAliquotaCidade)
{
    if (pdAliquotaCidade != 0) d.aliquotaISS = pdAliquotaCidade;
    return d;
}

std::optional<DadosServico> lerDadosServico(long plServicoId, long plClienteId, long plGrupoTabelaPrecoId)
{
    const double aliquotaCidade = aliquotaISSCidadeCliente(plServicoId, plClienteId);
    std::optional<DadosServico> d = lerCadastroServico(plServicoId);
    if (!d) return std::nullopt;
    if (plGrupoTabelaPrecoId > 0) d->preco = gfPegarPrecoTabela(plServicoId, 2, plGrupoTabelaPrecoId);
    return comAliquotaDaCidade(*d, aliquotaCidade);
}

double gfPegarAliquotaISSTransacao(long plTransacaoId)
{
    return calc::primeiroValor(QStringLiteral("SELECT MAX(PercentualISS) FROM TransacaoServico WHERE TransacaoID = ?"),
                               {qlonglong(plTransacaoId)})
        .toDouble();
}

// Totals are compared in cents, so 10,00 summed from lines as 9.999999... is 10,00.
double aplicarMinimoPisCofinsCsll(double pdTotal)
{
    return gfArredondar(pdTotal, 2) <= kMinimoRetencaoPisCofinsCsll ? 0.0 : pdTotal;
}

double aplicarMinimoIRRF(double pdTotal) { return gfArredondar(pdTotal, 2) <= kMinimoRetencaoIRRF ? 0.0 : pdTotal; }

double aplicarMinimoINSS(double pdTotal) { return gfArredondar(pdTotal, 2) < kMinimoRetencaoINSS ? 0.0 : pdTotal; }
