#include "transactions/condicao_pagamento.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"
#include "transactions/valores_parametro.h"

namespace transacoes {

namespace {

// Entrada, PercentualEntrada, Juros, TipoJuros, TaxaJuros.
QVariantList valoresEntradaJuros(const CondicaoPagamento& c)
{
    const bool comJuros = c.juros != Juros::Sem;
    return {sinal(c.entrada != Entrada::Sem),
            c.entrada == Entrada::Percentual ? valor2(c.percentualEntrada) : QVariant(), sinal(comJuros),
            comJuros ? QVariant(c.juros == Juros::Simples ? QStringLiteral("S") : QStringLiteral("C")) : QVariant(),
            comJuros ? valor2(c.taxaJuros) : QVariant()};
}

QVariant formaPagto(const CondicaoPagamento& c) { return c.formaPagtoNFe ? QVariant(*c.formaPagtoNFe) : QVariant(); }

int inserir(CondicaoPagamento& c, qint16 permissao)
{
    const long unidade = ui::servicos().unidadeAtual();
    return gfInserirComNovoID(
        QStringLiteral("CondicaoPagamento"),
        [&](long chave) {
            c.condicaoPagamentoID = chave;
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO CondicaoPagamento (UnidadeOperacionalID, TipoLancamentoID, "
                               "CondicaoPagamentoID, Descricao, QuantidadeParcelas, Periodo, DiasPrimeiraParcela, "
                               "PercentualMulta, AdministradoraID, FormaPagtoNFe, Entrada, PercentualEntrada, Juros, "
                               "TipoJuros, TaxaJuros, ContaCaixaID, ContaMovimentoID, PadraoFrenteCaixa) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, Null, Null, 0)"),
                permissao, true,
                QVariantList{qlonglong(unidade), qlonglong(c.tipoLancamentoID), qlonglong(chave),
                             textoOuNulo(c.descricao), c.quantidadeParcelas, c.periodo, c.diasPrimeiraParcela,
                             valor2(c.percentualMulta), idOuNulo(c.administradoraID), formaPagto(c)}
                    + valoresEntradaJuros(c));
        },
        &c.condicaoPagamentoID);
}

int alterar(const CondicaoPagamento& c, qint16 permissao)
{
    return gfExecutarSQL(QStringLiteral(
                             "UPDATE CondicaoPagamento SET Descricao = ?, QuantidadeParcelas = ?, Periodo = ?, "
                             "DiasPrimeiraParcela = ?, PercentualMulta = ?, AdministradoraID = ?, FormaPagtoNFe = ?, "
                             "Entrada = ?, PercentualEntrada = ?, Juros = ?, TipoJuros = ?, TaxaJuros = ?, "
                             "ContaCaixaID = Null, ContaMovimentoID = Null WHERE CondicaoPagamentoID = ?"),
                         permissao, true,
                         QVariantList{textoOuNulo(c.descricao), c.quantidadeParcelas, c.periodo, c.diasPrimeiraParcela,
                                      valor2(c.percentualMulta), idOuNulo(c.administradoraID), formaPagto(c)}
                             + valoresEntradaJuros(c) + QVariantList{qlonglong(c.condicaoPagamentoID)});
}

int alterarConta(const CondicaoPagamento& c, qint16 permissao)
{
    const QString sql =
        c.contaBaixa == ContaBaixa::Caixa
            ? QStringLiteral("UPDATE CondicaoPagamento SET ContaCaixaID = ? WHERE CondicaoPagamentoID = ?")
            : QStringLiteral("UPDATE CondicaoPagamento SET ContaMovimentoID = ? WHERE "
                             "CondicaoPagamentoID = ?");
    return gfExecutarSQL(sql, permissao, true, {qlonglong(c.contaID), qlonglong(c.condicaoPagamentoID)});
}

bool existe(const QString& sql, const QVariantList& p)
{
    db::Recordset rs = goConexao->consultar(sql, p);
    const bool achou = !rs.eof();
    rs.fechar();
    return achou;
}

QString texto(const QString& sql, long id)
{
    db::Recordset rs = goConexao->consultar(sql, {qlonglong(id)});
    const QString t = rs.eof() ? QString() : rs.campo(0).toString();
    rs.fechar();
    return t;
}

} // namespace

std::optional<CondicaoLida> lerCondicaoPagamento(long plCondicaoPagamentoID)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT * FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?"),
                             {qlonglong(plCondicaoPagamentoID)});
    if (rs.eof()) return std::nullopt;
    CondicaoLida lida;
    CondicaoPagamento& c = lida.condicao;
    c.condicaoPagamentoID = long(rs["CondicaoPagamentoID"].toLongLong());
    c.tipoLancamentoID = long(rs["TipoLancamentoID"].toLongLong());
    c.descricao = rs["Descricao"].toString();
    c.quantidadeParcelas = rs["QuantidadeParcelas"].toInt();
    c.periodo = rs["Periodo"].toInt();
    c.diasPrimeiraParcela = rs["DiasPrimeiraParcela"].toInt();
    c.percentualEntrada = rs["PercentualEntrada"].toDouble();
    if (rs["Entrada"].toBool()) c.entrada = c.percentualEntrada > 0 ? Entrada::Percentual : Entrada::ValorParcelas;
    if (rs["Juros"].toBool()) {
        c.juros = rs["TipoJuros"].toString() == QLatin1String("S") ? Juros::Simples : Juros::Compostos;
        c.taxaJuros = rs["TaxaJuros"].toDouble();
    }
    c.percentualMulta = rs["PercentualMulta"].toDouble();
    if (!rs["FormaPagtoNFe"].isNull()) c.formaPagtoNFe = rs["FormaPagtoNFe"].toInt();
    if (const long adm = long(rs["AdministradoraID"].toLongLong()); adm > 0) c.administradoraID = adm;
    const long caixa = long(rs["ContaCaixaID"].toLongLong());
    const long movimento = long(rs["ContaMovimentoID"].toLongLong());
    rs.fechar();
    if (c.administradoraID)
        lida.nomeAdministradora =
            texto(QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = ?"), *c.administradoraID);
    if (caixa != 0) {
        c.contaBaixa = ContaBaixa::Caixa;
        c.contaID = caixa;
        lida.descricaoConta = texto(QStringLiteral("SELECT Descricao FROM ContaCaixa WHERE ContaCaixaID = ?"), caixa);
    } else if (movimento != 0) {
        c.contaBaixa = ContaBaixa::ContaCorrente;
        c.contaID = movimento;
        db::Recordset conta =
            goConexao->consultar(QStringLiteral(
                                     "SELECT P.Nome, C.Agencia, C.Numero FROM ContaMovimento C INNER JOIN Pessoa P ON "
                                     "P.PessoaID = C.PessoaID WHERE C.ContaMovimentoID = ?"),
                                 {qlonglong(movimento)});
        if (!conta.eof())
            lida.descricaoConta = conta["Nome"].toString() + QStringLiteral(" - ") + conta["Agencia"].toString()
                                  + QStringLiteral(" - ") + conta["Numero"].toString();
        conta.fechar();
    }
    return lida;
}

bool descricaoCondicaoDuplicada(long plTipoLancamentoID, const QString& psDescricao, long plExceto)
{
    QString sql = QStringLiteral("SELECT CondicaoPagamentoID FROM CondicaoPagamento WHERE TipoLancamentoID = ? AND "
                                 "Descricao = ?");
    QVariantList p{qlonglong(plTipoLancamentoID), psDescricao.trimmed()};
    if (plExceto != 0) {
        sql += QStringLiteral(" AND CondicaoPagamentoID <> ?");
        p << qlonglong(plExceto);
    }
    return existe(sql, p);
}

bool outraCondicaoDinheiro(long plExceto)
{
    return existe(QStringLiteral("SELECT CondicaoPagamentoID FROM CondicaoPagamento WHERE TipoLancamentoID = ? AND "
                                 "CondicaoPagamentoID > 0 AND CondicaoPagamentoID <> ?"),
                  {qlonglong(kTipoDinheiro), qlonglong(plExceto)});
}

comum::Resultado gravarCondicaoPagamento(CondicaoPagamento& c, qint16 piPermissao)
{
    const bool nova = c.condicaoPagamentoID == 0;
    if (c.condicaoPagamentoID == kCondicaoFixa) return comum::Resultado::falha(comum::kErroGravacao);
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        // Claimed inside the write: two workstations saving a cash condition at once would
        // leave the counter sale with two.
        if (c.tipoLancamentoID == kTipoDinheiro && outraCondicaoDinheiro(c.condicaoPagamentoID))
            return comum::Resultado::falha(kCondicaoDinheiroUnica);
        int passo = nova ? inserir(c, piPermissao) : alterar(c, piPermissao);
        if (passo == kSqlExecutado && c.contaBaixa != ContaBaixa::Nenhuma) passo = alterarConta(c, piPermissao);
        return passo == kSqlExecutado ? comum::Resultado::sucesso() : comum::Resultado::falha(comum::kErroGravacao);
    });
    if (!r && nova) c.condicaoPagamentoID = 0;
    return r;
}

int excluirCondicaoPagamento(long plCondicaoPagamentoID, qint16 piPermissao)
{
    if (plCondicaoPagamentoID == kCondicaoFixa) return kSqlErro;
    return gfExecutarSQL(QStringLiteral("DELETE FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?"), piPermissao,
                         true, {qlonglong(plCondicaoPagamentoID)});
}

} // namespace transacoes
