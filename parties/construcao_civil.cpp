#include "parties/construcao_civil.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"

#include <cmath>

namespace pessoas {

std::optional<ConstrucaoCivil> lerConstrucaoCivil(long plTransacaoID)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ValorTotalServicos, ValorTotalISSDevido, ValorTotalISSRetido, TpUsuarioFinal, "
                       "TpSubcontratacao, TpEntrada, TpRemessa, MaterialAplicado, DeducoesLegais, BaseCalculoISS, "
                       "TotalISSRecolher FROM Transacao WHERE TransacaoID = ?"),
        {qlonglong(plTransacaoID)});
    if (rs.eof()) return std::nullopt;
    auto numero = [&](const char* c) { return gfTratarNuloNumero(rs.campo(QLatin1String(c))); };
    // A stored true may read as -1: the absolute value decides.
    auto marcada = [&](const char* c) { return std::fabs(numero(c)) == 1; };
    ConstrucaoCivil d;
    d.totalServicos = numero("ValorTotalServicos");
    d.issDevido = numero("ValorTotalISSDevido") + numero("ValorTotalISSRetido");
    d.usuarioFinal = marcada("TpUsuarioFinal");
    d.subcontratacao = marcada("TpSubcontratacao");
    d.entrada = marcada("TpEntrada");
    d.remessa = marcada("TpRemessa");
    d.materialAplicado = numero("MaterialAplicado");
    d.deducoesLegais = numero("DeducoesLegais");
    d.baseCalculoIss = numero("BaseCalculoISS");
    d.totalIssRecolher = numero("TotalISSRecolher");
    rs.fechar();
    return d;
}

comum::Resultado gravarConstrucaoCivil(long plTransacaoID, const ConstrucaoCivil& d, qint16 piPermissao)
{
    auto valor = [](double v) { return gfArredondar(v, 2); };
    // The amounts an invoice for construction work declares: none is below zero.
    const struct {
        double valor;
        const char* campo;
        const char* rotulo;
    } valores[] = {{d.materialAplicado, "txtValorMaterialAplicado", "Material Aplicado"},
                   {d.baseCalculoIss, "txtBaseCalculoISS", "Base de Calculo ISS"},
                   {d.deducoesLegais, "txtDeducoesLegais", "Deduções Legais"},
                   {d.totalIssRecolher, "txtValorISS", "Valor do ISS a Recolher"}};
    for (const auto& v : valores)
        if (valor(v.valor) < 0)
            return comum::Resultado::falha(QStringLiteral("O campo \"") + QString::fromUtf8(v.rotulo)
                                               + QStringLiteral("\" não pode ser negativo."),
                                           QString::fromLatin1(v.campo));
    return comum::resultadoSql(
        gfExecutarSQL(QStringLiteral("UPDATE Transacao SET TpUsuarioFinal = ?, TpSubcontratacao = ?, TpEntrada = ?, "
                                     "TpRemessa = ?, MaterialAplicado = ?, DeducoesLegais = ?, BaseCalculoISS = ?, "
                                     "TotalISSRecolher = ? WHERE TransacaoID = ?"),
                      piPermissao, true,
                      {d.usuarioFinal ? 1 : 0, d.subcontratacao ? 1 : 0, d.entrada ? 1 : 0, d.remessa ? 1 : 0,
                       valor(d.materialAplicado), valor(d.deducoesLegais), valor(d.baseCalculoIss),
                       valor(d.totalIssRecolher), qlonglong(plTransacaoID)}));
}

} // namespace pessoas
