#include "stock/numeros_serie.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "common/rodape.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogos.h"
#include "transactions/valores_parametro.h"

#include <cmath>

namespace estoque {

namespace {

QVariant id(long v) { return qlonglong(v); }
QVariant idOuNulo(long v) { return v > 0 ? QVariant(qlonglong(v)) : QVariant(); }
QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
QVariant textoOuNulo(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }

qlonglong lerNumero(db::Conexao& c, const QString& sql, const QVariantList& p)
{
    db::Recordset rs = c.consultar(sql, p);
    return rs.eof() ? 0 : rs.campo(0).toLongLong();
}

// Another workstation's equal number, or its lock held past the wait: worth a new try.
bool vale_tentar_de_novo(const db::ErroBD& e)
{
    return e.tipo() == db::TipoErro::ChaveDuplicada || e.tipo() == db::TipoErro::Ocupado;
}

void mostrarErro(const QString& descricao)
{
    ui::dialogos().beep();
    ui::dialogos().mensagem(QStringLiteral("Informe o seguinte erro para a Vantorel: ") + QChar(13) + descricao,
                            ui::Botoes::Ok, ui::Icone::Critico, gsNomeEmpresa);
}

} // namespace

QList<qlonglong> gerarNumerosSerie(db::Conexao& c, const PedidoSeries& p, const std::function<void(int)>& aposLerUltimo)
{
    const qlonglong quantos = qlonglong(std::trunc(p.quantidade));
    if (quantos < 1) return {};
    for (int tentativa = 1;; ++tentativa) {
        QList<qlonglong> numeros;
        const comum::Resultado feito = comum::gravarEmTransacao(c, [&] {
            const qlonglong ultimo =
                lerNumero(c,
                          QStringLiteral("SELECT MAX(NumeroSerie) FROM ProdutoSerie WHERE ProdutoID = ? AND "
                                         "UnidadeOperacionalID = ?"),
                          {id(p.produtoId), id(p.unidadeId)});
            qlonglong chave = lerNumero(c, QStringLiteral("SELECT MAX(ProdutoSerieID) FROM ProdutoSerie"), {}) + 1;
            if (aposLerUltimo) aposLerUltimo(tentativa);
            for (qlonglong i = 1; i <= quantos; ++i, ++chave) {
                c.executar(QStringLiteral("INSERT INTO ProdutoSerie (ProdutoSerieID, ProducaoID, UnidadeOperacionalID, "
                                          "ProdutoID, NumeroSerie) VALUES (?, ?, ?, ?, ?)"),
                           {chave, idOuNulo(p.producaoId), id(p.unidadeId), id(p.produtoId), ultimo + i});
                numeros << ultimo + i;
            }
            c.executar(QStringLiteral("UPDATE Produto SET UltimoNumeroSerie = ? WHERE ProdutoID = ?"),
                       {ultimo + quantos, id(p.produtoId)});
            return comum::Resultado::sucesso();
        });
        if (feito.ok) return numeros;
        // The frame rolled back; the caller still gets the database's own error.
        try {
            std::rethrow_exception(feito.excecao);
        } catch (const db::ErroBD& e) {
            if (!vale_tentar_de_novo(e) || tentativa >= kTentativasNumeracao) throw;
        }
    }
}

int gfGerarNumerosSerie(const PedidoSeries& p, qint16 piPermissao, QList<qlonglong>* pNumeros)
{
    if (piPermissao == 0) {
        ui::dialogos().mensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"),
                                ui::Botoes::Ok, ui::Icone::Critico, gsNomeEmpresa);
        return kSqlErro;
    }
    try {
        const QList<qlonglong> numeros = gerarNumerosSerie(*goConexao, p);
        if (pNumeros) *pNumeros = numeros;
        return kSqlExecutado;
    } catch (const std::exception& e) {
        gfMostrarMensagemRodape(comum::kErroGravacao);
        const auto* bd = dynamic_cast<const db::ErroBD*>(&e);
        mostrarErro(bd ? bd->descricao() : QString::fromUtf8(e.what()));
        return kSqlErro;
    }
}

std::optional<SerieProduto> lerSerie(long plId, long plUnidade)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT S.ProdutoSerieID, S.ProdutoID, P.Descricao, S.PessoaID, S.NumeroSerie, S.DataVenda, "
            "S.Observacao, S.UnidadeOperacionalID, S.TransacaoID FROM ProdutoSerie S INNER JOIN Produto P ON "
            "P.ProdutoID = S.ProdutoID WHERE S.ProdutoSerieID = ? AND S.UnidadeOperacionalID = ?"),
        {id(plId), id(plUnidade)});
    if (rs.eof()) return std::nullopt;
    SerieProduto s;
    s.id = long(rs.campo(0).toLongLong());
    s.produtoId = long(rs.campo(1).toLongLong());
    s.produto = rs.campo(2).toString();
    s.pessoaId = long(rs.campo(3).toLongLong());
    s.numero = rs.campo(4).toLongLong();
    s.dataVenda = rs.campo(5).toDate();
    s.observacao = rs.campo(6).toString();
    s.unidadeId = long(rs.campo(7).toLongLong());
    s.transacaoId = long(rs.campo(8).toLongLong());
    rs.fechar();
    if (s.pessoaId > 0) {
        db::Recordset p =
            goConexao->consultar(QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = ?"), {id(s.pessoaId)});
        if (!p.eof()) s.pessoa = p.campo(0).toString();
    }
    return s;
}

bool serieRepetida(const SerieProduto& s, long plUnidade)
{
    const QString sql = s.id != 0 ? QStringLiteral("SELECT COUNT(*) FROM ProdutoSerie WHERE ProdutoID = ? AND "
                                                   "NumeroSerie = ? AND ProdutoSerieID <> ?")
                                  : QStringLiteral("SELECT COUNT(*) FROM ProdutoSerie WHERE ProdutoID = ? AND "
                                                   "NumeroSerie = ? AND UnidadeOperacionalID = ?");
    return lerNumero(*goConexao, sql, {id(s.produtoId), s.numero, s.id != 0 ? id(s.id) : id(plUnidade)}) > 0;
}

namespace {

// The stored serial names another product than s, and a sale or a service order uses it:
// they would then name a unit of a product they never had.
bool trocaProdutoDeSerieUsada(const SerieProduto& s)
{
    const QVariantList chave{id(s.id)};
    if (lerNumero(*goConexao,
                  QStringLiteral("SELECT COUNT(*) FROM ProdutoSerie WHERE ProdutoSerieID = ? AND ProdutoID <> ?"),
                  {id(s.id), id(s.produtoId)})
        == 0)
        return false;
    return lerNumero(*goConexao,
                     QStringLiteral("SELECT COUNT(*) FROM ProdutoSerie WHERE ProdutoSerieID = ? AND TransacaoID > 0"),
                     chave)
               + lerNumero(*goConexao,
                           QStringLiteral("SELECT COUNT(*) FROM PreviaTransacaoEquipamento WHERE ProdutoSerieID = ?"),
                           chave)
               + lerNumero(*goConexao,
                           QStringLiteral("SELECT COUNT(*) FROM PreviaControleServico WHERE ProdutoSerieID = ?"), chave)
           > 0;
}

} // namespace

int gravarSerie(SerieProduto& s, long plUnidade, qint16 piPermissao)
{
    if (s.id != 0 && trocaProdutoDeSerieUsada(s)) {
        gfMostrarMensagemRodape(kSerieEmUsoProduto);
        ui::dialogos().mensagem(kSerieEmUsoProduto, ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
        return kSqlErro;
    }
    if (s.id != 0)
        return gfExecutarSQL(QStringLiteral("UPDATE ProdutoSerie SET ProdutoID = ?, PessoaID = ?, DataVenda = ?, "
                                            "NumeroSerie = ?, Observacao = ? WHERE ProdutoSerieID = ?"),
                             piPermissao, true,
                             {id(s.produtoId), transacoes::pessoaOuNulo(s.pessoaId), dataOuNulo(s.dataVenda), s.numero,
                              textoOuNulo(s.observacao), id(s.id)});
    long chave = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("ProdutoSerie"),
        [&](long k) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, TransacaoID, "
                                                "ProducaoID, PessoaID, DataVenda, NumeroSerie, Observacao, "
                                                "UnidadeOperacionalID) VALUES (?, ?, Null, Null, ?, ?, ?, ?, ?)"),
                                 piPermissao, true,
                                 {id(k), id(s.produtoId), transacoes::pessoaOuNulo(s.pessoaId), dataOuNulo(s.dataVenda),
                                  s.numero, textoOuNulo(s.observacao), id(plUnidade)});
        },
        &chave);
    if (r == kSqlExecutado) {
        s.id = chave;
        s.unidadeId = plUnidade;
    }
    return r;
}

comum::Resultado excluirSerie(long plId, qint16 piPermissao)
{
    const qlonglong usos =
        lerNumero(*goConexao,
                  QStringLiteral("SELECT COUNT(*) FROM ProdutoSerie WHERE ProdutoSerieID = ? AND TransacaoID > 0"),
                  {id(plId)})
        + lerNumero(*goConexao,
                    QStringLiteral("SELECT COUNT(*) FROM PreviaTransacaoEquipamento WHERE ProdutoSerieID = ?"),
                    {id(plId)});
    if (usos > 0) return comum::Resultado::emCaixa(kSerieEmTransacao, comum::Caixa::Aviso);
    // A refused delete has told the user in its own box.
    return gfExecutarSQL(QStringLiteral("DELETE FROM ProdutoSerie WHERE ProdutoSerieID = ?"), piPermissao, true,
                         {id(plId)})
                   == kSqlExecutado
               ? comum::Resultado::sucesso()
               : comum::Resultado::falha({});
}

comum::Resultado estornarSerie(long plId, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral("UPDATE ProdutoSerie SET TransacaoID = Null, PessoaID = "
                                         "Null, DataVenda = Null WHERE ProdutoSerieID = ?"),
                          piPermissao, true, {id(plId)}));
    });
}

} // namespace estoque
