#include "parties/importacao_cidades.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"

namespace pessoas {

namespace {
QVariant textoFonte(const db::Valor& v)
{
    const QString t = v.toString().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// One city's write without a box of its own: a refused city goes to the list shown at the end.
// A clash on a new city's key (chave) is told apart, for the insert loop to take a fresh one.
int gravarCidadeImportada(const QString& sql, const QVariantList& valores, QString& erro, long chave = 0)
{
    try {
        goConexao->executar(sql, valores);
        return kSqlExecutado;
    } catch (const db::ErroBD& e) {
        erro = e.descricao();
        if (chave == 0 || e.tipo() != db::TipoErro::ChaveDuplicada) return kSqlErro;
        db::Recordset rs =
            goConexao->consultar(QStringLiteral("SELECT 1 FROM Cidade WHERE CidadeID = ?"), {qlonglong(chave)});
        return rs.eof() ? kSqlErro : kSqlChaveDuplicada;
    }
}
} // namespace

bool importarCidades(const QString& psArquivo, const OpcoesImportacaoCidades& opcoes,
                     const std::function<void(const QString&, const QString&, const QString&)>& pfProgresso,
                     QStringList* psRecusadas)
{
    if (opcoes.permissao == 0) {
        // The refusal shown once, by the write routine, and nothing written.
        gfExecutarSQL(QStringLiteral("UPDATE Cidade SET Descricao = Descricao WHERE 1 = 0"), 0, false);
        return true;
    }
    QStringList recusadas;
    bool gravou = false;
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = psArquivo;
    p.somenteLeitura = true; // an outside file: read, never written
    auto fonte = db::Conexao::abrir(p);
    QString sql = QStringLiteral("SELECT CodIBGE, CEP, Cidade, UF, DDD FROM Cidades");
    QVariantList filtro;
    if (!opcoes.todos) {
        sql += QStringLiteral(" WHERE UF = ?");
        filtro << opcoes.uf;
    }
    sql += QStringLiteral(" ORDER BY UF");
    db::Recordset rs = fonte->consultar(sql, filtro, db::Cursor::Cliente);
    const int total = rs.recordCount();
    const long unidade = ui::servicos().unidadeAtual();
    for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
        const QString cidade = rs.campo(QStringLiteral("Cidade")).toString().trimmed();
        const QString uf = rs.campo(QStringLiteral("UF")).toString().trimmed().toUpper();
        if (pfProgresso)
            pfProgresso(gfFormatarNumeroBrasil(n * 100.0 / (total + 1) - 1, 2) + QLatin1Char('%'), uf,
                        cidade.toUpper());
        db::Recordset existente = goConexao->consultar(
            QStringLiteral("SELECT Cidade.CidadeID, Cidade.Descricao FROM Cidade INNER JOIN Estado ON "
                           "Cidade.EstadoID = Estado.EstadoID WHERE UPPER(Cidade.Descricao) = ? AND "
                           "UPPER(Estado.UF) = ?"),
            {cidade.toUpper(), uf});
        if (existente.eof()) {
            db::Recordset estado =
                goConexao->consultar(QStringLiteral("SELECT EstadoID FROM Estado WHERE UF = ?"), {uf});
            if (estado.eof()) {
                recusadas << QStringLiteral("%1/%2: estado desconhecido").arg(cidade, uf);
                continue;
            }
            const long estadoID = gfTratarNuloInteiro(estado.campo(0));
            estado.fechar();
            // A key taken by another workstation meanwhile is retried with a fresh one.
            QString erro;
            const int r = gfInserirComNovoID(QStringLiteral("Cidade"), [&](long chave) {
                return gravarCidadeImportada(QStringLiteral(
                                                 "INSERT INTO Cidade (UnidadeOperacionalID, CidadeID, Descricao, "
                                                 "PrefixoDDD, CidadeIBGE, EstadoID) VALUES (?, ?, ?, ?, ?, ?)"),
                                             {qlonglong(unidade), qlonglong(chave), gfFormatarNomeProprio(cidade),
                                              textoFonte(rs.campo(QStringLiteral("DDD"))),
                                              textoFonte(rs.campo(QStringLiteral("CodIBGE"))), qlonglong(estadoID)},
                                             erro, chave);
            });
            if (r == kSqlExecutado)
                gravou = true;
            else
                recusadas << QStringLiteral("%1/%2: %3").arg(cidade, uf, erro);
        } else if (opcoes.atualizarDDD || opcoes.atualizarIBGE) {
            QStringList sets{QStringLiteral("Descricao = Descricao")};
            QVariantList v;
            if (opcoes.atualizarDDD) {
                sets << QStringLiteral("PrefixoDDD = ?");
                v << textoFonte(rs.campo(QStringLiteral("DDD")));
            }
            if (opcoes.atualizarIBGE) {
                sets << QStringLiteral("CidadeIBGE = ?");
                v << textoFonte(rs.campo(QStringLiteral("CodIBGE")));
            }
            v << qlonglong(gfTratarNuloInteiro(existente.campo(0)));
            QString erro;
            if (gravarCidadeImportada(QStringLiteral("UPDATE Cidade SET %1 WHERE CidadeID = ?")
                                          .arg(sets.join(QLatin1String(", "))),
                                      v, erro)
                == kSqlExecutado)
                gravou = true;
            else
                recusadas << QStringLiteral("%1/%2: %3").arg(cidade, uf, erro);
        }
    }
    if (gravou) gfMostrarMensagemRodape(QStringLiteral("Gravação efetuada com êxito."));
    if (psRecusadas) *psRecusadas = recusadas;
    return true;
}

} // namespace pessoas
