#include "receivables/contas_fixas.h"

#include "calc/consultas.h"
#include "common/literais.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "receivables/titulos.h"

namespace contas {

namespace {

QVariant chaveContaFixa(long id) { return qlonglong(id); }

ContaFixa lerLinha(const db::Recordset& rs)
{
    ContaFixa c;
    c.contaFixaId = long(rs["ContaFixaID"].toLongLong());
    c.senso = long(rs["SensoLancamentoID"].toLongLong());
    c.centroCustoId = long(rs["CentroCustoID"].toLongLong());
    c.tipoLancamentoId = long(rs["TipoLancamentoID"].toLongLong());
    c.planoContaId = long(rs["PlanoContaID"].toLongLong());
    c.pessoaId = long(rs["PessoaID"].toLongLong());
    c.descricao = rs["Descricao"].toString();
    c.diaVencimento = rs["DiaVencimento"].toInt();
    c.valor = gfTratarNuloNumero(rs["Valor"]);
    return c;
}

} // namespace

std::optional<ContaFixa> lerContaFixa(long plContaFixaId)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT * FROM ContaFixa WHERE ContaFixaID = ? AND UnidadeOperacionalID = ?"),
                        {chaveContaFixa(plContaFixaId), chaveContaFixa(unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    return lerLinha(rs);
}

QList<ContaFixa> listarContasFixas(const QString& psPrefixo)
{
    QList<ContaFixa> linhas;
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT * FROM ContaFixa WHERE UnidadeOperacionalID = ? AND Descricao LIKE ? ESCAPE '\\' "
                            "ORDER BY Descricao"),
                        {chaveContaFixa(unidadeAtual()), gfPadraoPrefixo(gfAparar(psPrefixo))});
    for (; !rs.eof(); rs.moveNext()) linhas.append(lerLinha(rs));
    return linhas;
}

int gravarContaFixa(ContaFixa& pdConta, qint16 piPermissao)
{
    const QVariantList valores{chaveContaFixa(pdConta.senso),
                               idOuNulo(pdConta.centroCustoId),
                               idOuNulo(pdConta.tipoLancamentoId),
                               idOuNulo(pdConta.planoContaId),
                               pessoaOuNulo(pdConta.pessoaId),
                               textoOuNulo(pdConta.descricao),
                               pdConta.diaVencimento,
                               gfArredondar(pdConta.valor, 2),
                               chaveContaFixa(glUsuarioID),
                               gdtDataTrabalho};
    if (pdConta.contaFixaId > 0) {
        return gfExecutarSQL(
            QStringLiteral(
                "UPDATE ContaFixa SET SensoLancamentoID = ?, CentroCustoID = ?, TipoLancamentoID = ?, "
                "PlanoContaID = ?, PessoaID = ?, Descricao = ?, DiaVencimento = ?, Valor = ?, "
                "UsuarioAlteracao = ?, DataAlteracao = ? WHERE ContaFixaID = ? AND UnidadeOperacionalID = ?"),
            piPermissao, true,
            valores + QVariantList{chaveContaFixa(pdConta.contaFixaId), chaveContaFixa(unidadeAtual())});
    }
    long novo = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("ContaFixa"),
        [&](long id) {
            return gfExecutarSQL(
                QStringLiteral(
                    "INSERT INTO ContaFixa (SensoLancamentoID, CentroCustoID, TipoLancamentoID, PlanoContaID, "
                    "PessoaID, Descricao, DiaVencimento, Valor, UsuarioInclusao, DataInclusao, "
                    "ContaFixaID, UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                piPermissao, true, valores + QVariantList{chaveContaFixa(id), chaveContaFixa(unidadeAtual())});
        },
        &novo);
    if (r == kSqlExecutado) pdConta.contaFixaId = novo;
    return r;
}

int excluirContaFixa(long plContaFixaId, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM ContaFixa WHERE ContaFixaID = ? AND UnidadeOperacionalID = ?"),
                         piPermissao, true, {chaveContaFixa(plContaFixaId), chaveContaFixa(unidadeAtual())});
}

} // namespace contas
