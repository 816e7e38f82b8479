#include "stock/acertos_estoque.h"
#include "common/mes_fechado.h"

#include "calc/estoque.h"
#include "calc/leitores.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"

namespace estoque {

namespace {

QVariant chaveAcerto(long v) { return qlonglong(v); }
QVariant unidadeAcerto() { return qlonglong(ui::servicos().unidadeAtual()); }

QString tabelaAcerto(TipoAcerto t)
{
    return t == TipoAcerto::Proprio ? QStringLiteral("AcertoEstoque") : QStringLiteral("AcertoEstoqueTerceiro");
}

// What an update or a delete must know of the stored row.
struct AcertoGravado {
    QDate data;
    bool carimbado = false;
    bool deRequisicao = false;
};

std::optional<AcertoGravado> lerAcertoGravado(TipoAcerto t, long id)
{
    const QString requisicao = t == TipoAcerto::Proprio ? QStringLiteral("RequisicaoID") : QStringLiteral("Null");
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT DataAcerto, DataFechamento, MotivoAcertoID, %1 FROM "
                                                           "%2 WHERE %2ID = ? AND UnidadeOperacionalID = ?")
                                                .arg(requisicao, tabelaAcerto(t)),
                                            {chaveAcerto(id), unidadeAcerto()});
    if (rs.eof()) return std::nullopt;
    AcertoGravado g;
    g.data = rs.campo(0).toDate();
    g.carimbado = !rs.campo(1).isNull();
    g.deRequisicao = rs.campo(2).toLongLong() == kMotivoRequisicao || rs.campo(3).toLongLong() > 0;
    return g;
}

const QString kAcertoFechado =
    QStringLiteral("Este acerto pertence a um mês já fechado e não pode ser alterado nem excluído.");

// Why the stored row may not be changed or deleted here; empty when it may.
QString recusaDoGravado(TipoAcerto t, const std::optional<AcertoGravado>& g)
{
    if (!g) return kAcertoInexistente;
    if (g->deRequisicao) return textoMotivoDeOutraTela(kMotivoRequisicao);
    if (g->carimbado || (t == TipoAcerto::Proprio && comum::dataEmMesFechado(g->data))) return kAcertoFechado;
    return {};
}

} // namespace

QString textoMotivoDeOutraTela(long plMotivoId)
{
    const QString motivo = gfPegarCampoPorID(plMotivoId, QStringLiteral("MotivoAcerto"), QStringLiteral("Descricao"));
    return motivo + QStringLiteral(" deve ser efetuado através da tela \"") + motivo + QStringLiteral("\"");
}

std::optional<AcertoCarregado> carregarAcerto(TipoAcerto t, long plId)
{
    const bool terceiro = t == TipoAcerto::Terceiro;
    const QString tabela = tabelaAcerto(t);
    const QString sql =
        QStringLiteral(
            "SELECT a.DataAcerto, a.ProdutoID, p.Codigo, p.Descricao, a.Quantidade, a.MotivoAcertoID, "
            "m.Descricao, a.DataFechamento, %1 FROM ((%2 a INNER JOIN Produto p ON p.ProdutoID = a.ProdutoID) "
            "LEFT JOIN MotivoAcerto m ON m.MotivoAcertoID = a.MotivoAcertoID)%3 WHERE a.%2ID = ? AND "
            "a.UnidadeOperacionalID = ?")
            .arg(terceiro ? QStringLiteral("a.PessoaID, pe.Nome, pe.CpfCnpj") : QStringLiteral("0, Null, Null"), tabela,
                 terceiro ? QStringLiteral(" LEFT JOIN Pessoa pe ON pe.PessoaID = a.PessoaID") : QString());
    db::Recordset rs = goConexao->consultar(sql, {chaveAcerto(plId), unidadeAcerto()});
    if (rs.eof()) return std::nullopt;
    AcertoCarregado c;
    c.acerto = Acerto{t,
                      plId,
                      rs.campo(0).toDate(),
                      long(rs.campo(8).toLongLong()),
                      long(rs.campo(1).toLongLong()),
                      rs.campo(4).toDouble(),
                      long(rs.campo(5).toLongLong())};
    c.produtoCodigo = rs.campo(2).toString();
    c.produtoDescricao = rs.campo(3).toString();
    c.motivoDescricao = rs.campo(6).toString();
    c.pessoaNome = rs.campo(9).toString();
    c.pessoaCpfCnpj = rs.campo(10).toString();
    c.fechado = !rs.campo(7).isNull() || (!terceiro && comum::dataEmMesFechado(c.acerto.data));
    return c;
}

comum::Resultado gravarAcerto(Acerto& a, qint16 piPermissao)
{
    const bool terceiro = a.tipo == TipoAcerto::Terceiro;
    const QString tabela = tabelaAcerto(a.tipo);
    long novo = 0;
    const comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (a.motivoId == kMotivoRequisicao)
            return comum::Resultado::falha(textoMotivoDeOutraTela(a.motivoId), QStringLiteral("cmbMotivo"));
        if (a.id > 0)
            if (const QString recusa = recusaDoGravado(a.tipo, lerAcertoGravado(a.tipo, a.id)); !recusa.isEmpty())
                return comum::Resultado::falha(recusa, QStringLiteral("txtNumero"));
        if (!terceiro && comum::dataEmMesFechado(a.data))
            return comum::Resultado::falha(comum::mensagemDataFechada(QStringLiteral("Data do Acerto")),
                                           QStringLiteral("txtDataTransacao"));
        const QVariant quantidade = gfArredondar(a.quantidade, 5);
        if (a.id > 0) {
            QVariantList p{chaveAcerto(a.motivoId), chaveAcerto(a.produtoId), quantidade, a.data};
            if (terceiro) p << chaveAcerto(a.pessoaId);
            p << chaveAcerto(a.id) << unidadeAcerto();
            return comum::resultadoSql(
                gfExecutarSQL(QStringLiteral("UPDATE %1 SET MotivoAcertoID = ?, ProdutoID = ?, Quantidade = ?, "
                                             "DataAcerto = ?%2 WHERE %1ID = ? AND UnidadeOperacionalID = ?")
                                  .arg(tabela, terceiro ? QStringLiteral(", PessoaID = ?") : QString()),
                              piPermissao, true, p));
        }
        const QVariant centro = qlonglong(gfPegarCentroCustoProduto(a.produtoId));
        return comum::resultadoSql(gfInserirComNovoID(
            tabela,
            [&](long chave) {
                QVariantList p{chaveAcerto(chave), unidadeAcerto(), centro};
                if (terceiro) p << chaveAcerto(a.pessoaId);
                p << chaveAcerto(a.motivoId) << chaveAcerto(a.produtoId) << quantidade << a.data
                  << qlonglong(glUsuarioID);
                return gfExecutarSQL(QStringLiteral("INSERT INTO %1 (%1ID, UnidadeOperacionalID, CentroCustoID, %2"
                                                    "MotivoAcertoID, ProdutoID, Quantidade, DataAcerto, UsuarioAcerto) "
                                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?%3)")
                                         .arg(tabela, terceiro ? QStringLiteral("PessoaID, ") : QString(),
                                              terceiro ? QStringLiteral(", ?") : QString()),
                                     piPermissao, true, p);
            },
            &novo));
    });
    if (r && a.id == 0) a.id = novo;
    return r;
}

comum::Resultado excluirAcerto(TipoAcerto t, long plId, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&]() -> comum::Resultado {
            if (const QString recusa = recusaDoGravado(t, lerAcertoGravado(t, plId)); !recusa.isEmpty())
                return comum::Resultado::falha(recusa, QStringLiteral("txtNumero"));
            return comum::resultadoSql(gfExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE %1ID = ? AND "
                                                                    "UnidadeOperacionalID = ?")
                                                         .arg(tabelaAcerto(t)),
                                                     piPermissao, true, {chaveAcerto(plId), unidadeAcerto()}),
                                       comum::kErroExclusao);
        },
        comum::kErroExclusao);
}

int inserirAcertoProprio(const NovoAcertoProprio& a, qint16 piPermissao, long* plChaveSeguinte)
{
    if (!comum::exigirMesAberto(a.data)) return kSqlErro;
    const auto inserir = [&](long chave) {
        return gfExecutarSQL(
            QStringLiteral("INSERT INTO AcertoEstoque (AcertoEstoqueID, UnidadeOperacionalID, CentroCustoID, "
                           "MotivoAcertoID, ProdutoID, Quantidade, DataAcerto, UsuarioAcerto, RequisicaoID) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            piPermissao, false,
            {chaveAcerto(chave), unidadeAcerto(), qlonglong(a.centroCustoId), chaveAcerto(a.motivoId),
             chaveAcerto(a.produtoId), gfArredondar(a.quantidade, 5), a.data, qlonglong(glUsuarioID),
             a.requisicaoId > 0 ? QVariant(qlonglong(a.requisicaoId)) : QVariant()});
    };
    long chave = plChaveSeguinte ? *plChaveSeguinte : 0;
    int r = chave > 0 ? inserir(chave) : kSqlChaveDuplicada;
    if (r == kSqlChaveDuplicada) r = gfInserirComNovoID(QStringLiteral("AcertoEstoque"), inserir, &chave);
    if (r == kSqlExecutado && plChaveSeguinte) *plChaveSeguinte = chave + 1;
    return r;
}

QList<LinhaHistoricoAcerto> listarAcertos(TipoAcerto t, const QDate& pdtInicio, const QDate& pdtFim, long plPessoaId)
{
    const QString tabela = tabelaAcerto(t);
    QString sql = QStringLiteral("SELECT a.%1ID, a.DataAcerto, p.Codigo, p.Descricao, a.Quantidade, m.Descricao FROM "
                                 "(%1 a INNER JOIN Produto p ON p.ProdutoID = a.ProdutoID) LEFT JOIN MotivoAcerto m ON "
                                 "m.MotivoAcertoID = a.MotivoAcertoID WHERE a.UnidadeOperacionalID = ?")
                      .arg(tabela);
    QVariantList p{unidadeAcerto()};
    if (t == TipoAcerto::Terceiro && plPessoaId > 0) {
        sql += QStringLiteral(" AND a.PessoaID = ?");
        p << qlonglong(plPessoaId);
    }
    if (pdtInicio.isValid()) {
        sql += QStringLiteral(" AND a.DataAcerto >= ?");
        p << pdtInicio;
    }
    if (pdtFim.isValid()) {
        sql += QStringLiteral(" AND a.DataAcerto < ?");
        p << pdtFim.addDays(1);
    }
    QList<LinhaHistoricoAcerto> linhas;
    db::Recordset rs = goConexao->consultar(sql + QStringLiteral(" ORDER BY a.DataAcerto, a.%1ID").arg(tabela), p);
    for (; !rs.eof(); rs.moveNext())
        linhas << LinhaHistoricoAcerto{long(rs.campo(0).toLongLong()), rs.campo(1).toDate(),   rs.campo(2).toString(),
                                       rs.campo(3).toString(),         rs.campo(4).toDouble(), rs.campo(5).toString()};
    return linhas;
}

} // namespace estoque
