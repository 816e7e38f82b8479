/*
 * Maintains the price tables: a name row in GrupoTabelaPreco and its prices in TabelaPreco, linked
 * by GrupoTabelaPrecoID. An id of 0 stands for a table still to be inserted, and a negative id for
 * a fixed one that can be neither renamed nor deleted. The check functions return the field at
 * fault and write nothing; the write functions do not call them, so the caller checks first.
 * Deleting and duplicating touch several rows and therefore run inside one transaction.
 */
#include "products/grupo_tabela_preco.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "products/valores.h"

#include <QList>

namespace produtos {

namespace {

const QString kRotulo = QStringLiteral("lblDescricao");
const QString kLegenda = QStringLiteral("Descrição");

// Shared by the name editor and both sides of the duplication, which differ only in the control
// and label to report. A name must be filled in and have at most 30 characters.
Checagem nomeValido(const QString& nome, const QString& campo, const QString& rotulo)
{
    if (auto f = obrigatorio(nome, campo, rotulo, kLegenda)) return f;
    return tamanhoMaximo(nome, 30, campo, rotulo, kLegenda);
}

struct PrecoCopiado {
    QVariant produto;
    QVariant servico;
    QVariant variante;
    double valor = 0;
};

// Reads all source prices into memory and leaves the inner block, which ends the recordset, before
// the first insert. Rows already in the destination are not removed or changed; the copies are
// added beside them.
int copiar(long origem, long destino, qint16 permissao)
{
    QList<PrecoCopiado> precos;
    {
        db::Recordset rs =
            calc::consultar(QStringLiteral("SELECT ProdutoID, ServicoID, ProdutoGradeID, ValorVenda FROM TabelaPreco "
                                           "WHERE GrupoTabelaPrecoID = ? ORDER BY TabelaPrecoID"),
                            {chave(origem)});
        for (; !rs.eof(); rs.moveNext()) {
            // A missing product or service is written as 0, as the copies have always been.
            PrecoCopiado p;
            p.produto = qlonglong(rs.campo(0).toLongLong());
            p.servico = qlonglong(rs.campo(1).toLongLong());
            // Unlike the product and the service, a missing variant stays an empty QVariant:
            // toLongLong would turn it into 0, and the copy would then point to a variant 0.
            if (!rs.campo(2).isNull()) p.variante = qlonglong(rs.campo(2).toLongLong());
            p.valor = gfArredondar(rs.campo(3).toDouble(), 2);
            precos << p;
        }
    }
    for (const PrecoCopiado& p : precos) {
        const int r = gfInserirComNovoID(QStringLiteral("TabelaPreco"), [&](long k) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ServicoID, "
                               "ProdutoGradeID, ValorVenda) VALUES (?, ?, ?, ?, ?, ?)"),
                permissao, true, {chave(k), chave(destino), p.produto, p.servico, p.variante, p.valor});
        });
        // Stops at the first failure with some rows possibly inserted, so this must run inside the
        // caller's transaction, which takes them back.
        if (r != kSqlExecutado) return r;
    }
    return kSqlExecutado;
}

} // namespace

// No value means that the table does not exist, which the caller can tell apart from a table with
// an empty name.
std::optional<QString> lerNomeTabelaPreco(long plTabelaID)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT Descricao FROM GrupoTabelaPreco WHERE GrupoTabelaPrecoID = ?"),
                        {chave(plTabelaID)});
    if (rs.eof()) return std::nullopt;
    return rs.campo(0).toString();
}

Checagem consistirNomeTabelaPreco(const QString& psNome)
{
    return nomeValido(psNome, QStringLiteral("cmbDescricao"), kRotulo);
}

// Leaves out the table's own id, so that a table can be saved under the name it already has.
Checagem verificarDuplicidadeTabelaPreco(long plTabelaID, const QString& psNome)
{
    // Names are stored trimmed.
    if (!calc::existeLinha(
            QStringLiteral(
                "SELECT GrupoTabelaPrecoID FROM GrupoTabelaPreco WHERE Descricao = ? AND GrupoTabelaPrecoID <> ?"),
            {psNome.trimmed(), chave(plTabelaID)}))
        return std::nullopt;
    return FalhaCampo{QStringLiteral("cmbDescricao"), kRotulo, kRegistroExistente};
}

// An id of 0 inserts and any positive id updates. plTabelaID is also an output: it receives the
// new key only when the insert worked, so after a failure it is still 0 and a second try inserts
// again.
comum::Resultado gravarTabelaPreco(long& plTabelaID, const QString& psNome, qint16 piPermissao)
{
    if (plTabelaID < 0) return comum::Resultado::emCaixa(kTabelaPrecoFixa, comum::Caixa::Aviso);
    if (plTabelaID != 0)
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral("UPDATE GrupoTabelaPreco SET Descricao = ? WHERE GrupoTabelaPrecoID = ?"),
                          piPermissao, true, {psNome.trimmed(), chave(plTabelaID)}));
    long novo = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("GrupoTabelaPreco"),
        [&](long k) {
            return gfExecutarSQL(QStringLiteral(
                                     "INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (?, ?)"),
                                 piPermissao, true, {chave(k), psNome.trimmed()});
        },
        &novo);
    if (r == kSqlExecutado) plTabelaID = novo;
    return comum::resultadoSql(r);
}

comum::Resultado excluirTabelaPreco(long plTabelaID, qint16 piPermissao)
{
    if (plTabelaID < 0) return comum::Resultado::emCaixa(kTabelaPrecoFixa, comum::Caixa::Aviso);
    return comum::gravarEmTransacao([&] {
        // Inside the transaction, so that no profile can take the table while it goes.
        if (calc::existeLinha(QStringLiteral("SELECT PessoaID FROM PessoaCliente WHERE GrupoTabelaPrecoID = ?"),
                              {chave(plTabelaID)}))
            return comum::Resultado::emCaixa(kTabelaPrecoEmUso, comum::Caixa::Aviso);
        // The prices go before the table's own row, so none is left pointing to a table that is
        // gone. If this first DELETE fails, the second is skipped and its code is returned.
        int r = gfExecutarSQL(QStringLiteral("DELETE FROM TabelaPreco WHERE GrupoTabelaPrecoID = ?"), piPermissao, true,
                              {chave(plTabelaID)});
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("DELETE FROM GrupoTabelaPreco WHERE GrupoTabelaPrecoID = ?"), piPermissao,
                              true, {chave(plTabelaID)});
        return comum::resultadoSql(r);
    });
}

// Checks the source completely before the destination, so the first failure follows the order of
// the screen. Each side needs a valid name and also an id, since text can be typed that matches no
// table.
Checagem consistirDuplicacaoTabelaPreco(const QString& psOrigem, std::optional<long> plOrigemID,
                                        const QString& psDestino, std::optional<long> plDestinoID)
{
    const QString origem = QStringLiteral("cmbDescricao"), destino = QStringLiteral("cmbDescricaoDestino");
    const QString rotuloDestino = QStringLiteral("lblDescricaoDestino");
    if (auto f = nomeValido(psOrigem, origem, kRotulo)) return f;
    // A typed name that names no table would copy from, or into, nothing.
    if (auto f = escolhido(plOrigemID.has_value(), origem, kRotulo, kLegenda)) return f;
    if (auto f = nomeValido(psDestino, destino, rotuloDestino)) return f;
    if (auto f = escolhido(plDestinoID.has_value(), destino, rotuloDestino, kLegenda)) return f;
    // Both ids are known to be present here, because the checks above return when one is missing.
    // The comparison is by id, not by the typed names.
    if (*plOrigemID != *plDestinoID) return std::nullopt;
    return FalhaCampo{destino, rotuloDestino, kTabelaDestinoIgual};
}

// One transaction covers the whole copy: if the tenth price fails, the nine before it are not
// kept.
comum::Resultado duplicarTabelaPreco(long plOrigemID, long plDestinoID, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] { return comum::resultadoSql(copiar(plOrigemID, plDestinoID, piPermissao)); });
}

} // namespace produtos
