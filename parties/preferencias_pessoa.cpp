#include "parties/preferencias_pessoa.h"

#include "parties/valores_parametro.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"

namespace pessoas {

namespace {

QVariant percentual(double v) { return QVariant(gfArredondar(v, 2)); }

} // namespace

PreferenciasPessoa lerPreferencias(long plPessoaID)
{
    PreferenciasPessoa p;
    const QVariantList id{qlonglong(plPessoaID)};
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT Observacao FROM Pessoa WHERE PessoaID = ?"), id);
    if (!rs.eof()) p.observacao = gfTextoValor(gfTratarNuloTexto(rs.campo(0)));
    rs.fechar();
    rs = goConexao->consultar(QStringLiteral("SELECT * FROM PessoaCliente WHERE PessoaID = ?"), id);
    if (!rs.eof()) {
        auto inteiro = [&](const char* c) { return long(gfTratarNuloInteiro(rs.campo(QLatin1String(c)))); };
        auto numero = [&](const char* c) { return gfTratarNuloNumero(rs.campo(QLatin1String(c))); };
        p.temPerfil = true;
        p.tipoLancamentoID = inteiro("TipoLancamentoID");
        p.condicaoPagamentoID = inteiro("CondicaoPagamentoID");
        p.grupoTabelaPrecoID = inteiro("GrupoTabelaPrecoID");
        p.vendedorID = inteiro("VendedorID");
        p.transportadorID = inteiro("TransportadorID");
        p.descontoPadrao = numero("DescontoPadrao");
        p.descontoPadraoBaseICMS = numero("DescontoPadraoBaseICMS");
        p.descontoPadraoBaseIPI = numero("DescontoPadraoBaseIPI");
    }
    rs.fechar();
    return p;
}

comum::Resultado gravarPreferencias(long plPessoaID, const PreferenciasPessoa& p, qint16 piPermissao)
{
    // A discount below zero would raise every price (or tax base) of the party's documents,
    // and one above 100 % would turn it into a credit.
    const struct {
        double valor;
        const char* campo;
        const char* rotulo;
    } descontos[] = {{p.descontoPadrao, "txtDescontoPadrao", "Desconto Geral Padrão (%)"},
                     {p.descontoPadraoBaseICMS, "txtDescontoPadraoBaseICMS",
                      "Desconto na Base do ICMS Geral Padrão (%)"},
                     {p.descontoPadraoBaseIPI, "txtDescontoPadraoBaseIPI", "Desconto na Base do IPI Geral Padrão (%)"}};
    for (const auto& d : descontos) {
        const double v = gfArredondar(d.valor, 2);
        if (v < 0 || v > 100)
            return comum::Resultado::falha(QStringLiteral("O campo \"") + QString::fromUtf8(d.rotulo)
                                               + (v < 0 ? QStringLiteral("\" não pode ser negativo.")
                                                        : QStringLiteral("\" não pode ser maior que 100.")),
                                           QString::fromLatin1(d.campo));
    }
    return comum::gravarEmTransacao([&] {
        int r =
            gfExecutarSQL(QStringLiteral(
                              "UPDATE PessoaCliente SET TransportadorID = ?, VendedorID = ?, CondicaoPagamentoID = ?, "
                              "GrupoTabelaPrecoID = ?, DescontoPadrao = ?, DescontoPadraoBaseICMS = ?, "
                              "DescontoPadraoBaseIPI = ?, TipoLancamentoID = ? WHERE PessoaID = ?"),
                          piPermissao, true,
                          {idOuNulo(p.transportadorID), idOuNulo(p.vendedorID), idOuNulo(p.condicaoPagamentoID),
                           idOuNulo(p.grupoTabelaPrecoID), percentual(p.descontoPadrao),
                           percentual(p.descontoPadraoBaseICMS), percentual(p.descontoPadraoBaseIPI),
                           idOuNulo(p.tipoLancamentoID), qlonglong(plPessoaID)});
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("UPDATE Pessoa SET Observacao = ? WHERE PessoaID = ?"), piPermissao, true,
                              {textoOuNulo(p.observacao), qlonglong(plPessoaID)});
        // The first statement's success text must not stay when the save as a whole failed.
        return comum::resultadoSql(r);
    });
}

} // namespace pessoas
