#include "parties/listas_funcionario.h"

#include "parties/valores_parametro.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"

#include <functional>

namespace pessoas {

namespace {

QList<LinhaLista> lerLinhas(const QString& sql, long pessoaID, const std::function<QStringList(db::Recordset&)>& colunas)
{
    QList<LinhaLista> lista;
    db::Recordset rs = goConexao->consultar(sql, {qlonglong(pessoaID)});
    for (; !rs.eof(); rs.moveNext()) lista << LinhaLista{long(gfTratarNuloInteiro(rs.campo(0))), colunas(rs)};
    rs.fechar();
    return lista;
}

QString textoListasFuncionario(const db::Recordset& rs, int i) { return gfTextoValor(gfTratarNuloTexto(rs.campo(i))); }

std::optional<long> primeiroNumero(const QString& sql, long id)
{
    db::Recordset rs = goConexao->consultar(sql, {qlonglong(id)});
    if (rs.eof()) return std::nullopt;
    const long v = gfTratarNuloInteiro(rs.campo(0));
    rs.fechar();
    return v;
}

// A row of the list table with the person and the value, other than plExceto.
bool outraLinha(const QString& tabela, const QString& colunaPessoa, const QString& colunaValor, long pessoaID,
                long valor, long exceto)
{
    const QString chave = gfColunaChave(tabela);
    QString s = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?").arg(chave, tabela, colunaPessoa, colunaValor);
    QVariantList p{qlonglong(pessoaID), qlonglong(valor)};
    if (exceto != 0) {
        s += QStringLiteral(" AND %1 <> ?").arg(chave);
        p << qlonglong(exceto);
    }
    db::Recordset rs = goConexao->consultar(s, p);
    const bool existe = !rs.eof();
    rs.fechar();
    return existe;
}

// Insert with a fresh key or update of one row of a list table.
int gravarLinha(const QString& tabela, long& id, const QStringList& colunas, const QVariantList& valores,
                qint16 permissao)
{
    const QString chave = gfColunaChave(tabela);
    if (id != 0) {
        QStringList sets;
        for (const QString& c : colunas) sets << c + QStringLiteral(" = ?");
        QVariantList p = valores;
        p << qlonglong(id);
        return gfExecutarSQL(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabela, sets.join(QStringLiteral(", ")), chave),
                             permissao, true, p);
    }
    long nova = 0;
    QStringList marcas(colunas.size() + 1, QStringLiteral("?"));
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
                            .arg(tabela, chave, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    const int r = gfInserirComNovoID(
        tabela,
        [&](long k) {
            QVariantList p{qlonglong(k)};
            p << valores;
            return gfExecutarSQL(sql, permissao, true, p);
        },
        &nova);
    if (r == kSqlExecutado) id = nova;
    return r;
}

int excluirLinha(const QString& tabela, long id, qint16 permissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabela, gfColunaChave(tabela)), permissao,
                         true, {qlonglong(id)});
}

} // namespace

QList<LinhaLista> lerAtividadesFuncionario(long plPessoaID)
{
    return lerLinhas(QStringLiteral(
                         "SELECT PessoaFuncionarioAtividade.PessoaFuncionarioAtividadeID, Atividade.Descricao "
                         "FROM PessoaFuncionarioAtividade INNER JOIN Atividade ON "
                         "PessoaFuncionarioAtividade.AtividadeID = Atividade.AtividadeID "
                         "WHERE PessoaFuncionarioAtividade.PessoaFuncionarioID = ? ORDER BY Atividade.Descricao"),
                     plPessoaID, [](db::Recordset& rs) { return QStringList{textoListasFuncionario(rs, 1)}; });
}

QList<LinhaLista> lerHistoricoFuncionario(long plPessoaID)
{
    return lerLinhas(QStringLiteral("SELECT PessoaFuncionarioHistoricoAID, Instituicao, Curso, AnoConclusao "
                                    "FROM PessoaFuncionarioHistoricoA WHERE PessoaFuncionarioID = ? "
                                    "ORDER BY AnoConclusao"),
                     plPessoaID, [](db::Recordset& rs) {
                         return QStringList{textoListasFuncionario(rs, 1), textoListasFuncionario(rs, 2),
                                            textoListasFuncionario(rs, 3)};
                     });
}

QList<LinhaLista> lerEmpresasResponsavel(long plPessoaID)
{
    return lerLinhas(QStringLiteral("SELECT PessoaResponsavel.PessoaResponsavelID, Pessoa.CpfCnpj, Pessoa.Nome, "
                                    "Pessoa.TipoPessoaID FROM PessoaResponsavel INNER JOIN Pessoa ON "
                                    "PessoaResponsavel.EmpresaID = Pessoa.PessoaID "
                                    "WHERE PessoaResponsavel.PessoaID = ? ORDER BY Pessoa.Nome"),
                     plPessoaID, [](db::Recordset& rs) {
                         return QStringList{gfFormatarCpfCnpj(textoListasFuncionario(rs, 1),
                                                              gfTratarNuloInteiro(rs.campo(3))),
                                            textoListasFuncionario(rs, 2)};
                     });
}

std::optional<long> atividadeDaLinha(long plID)
{
    return primeiroNumero(QStringLiteral("SELECT PessoaFuncionarioAtividade.AtividadeID FROM PessoaFuncionarioAtividade "
                                         "INNER JOIN Atividade ON PessoaFuncionarioAtividade.AtividadeID = "
                                         "Atividade.AtividadeID WHERE PessoaFuncionarioAtividadeID = ?"),
                          plID);
}

std::optional<long> empresaDaLinha(long plID)
{
    return primeiroNumero(QStringLiteral("SELECT EmpresaID FROM PessoaResponsavel WHERE PessoaResponsavelID = ?"), plID);
}

std::optional<Historico> lerHistorico(long plID)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT Instituicao, Curso, AnoConclusao FROM "
                                                           "PessoaFuncionarioHistoricoA WHERE "
                                                           "PessoaFuncionarioHistoricoAID = ?"),
                                            {qlonglong(plID)});
    if (rs.eof()) return std::nullopt;
    Historico h{textoListasFuncionario(rs, 0), textoListasFuncionario(rs, 1), textoListasFuncionario(rs, 2)};
    rs.fechar();
    return h;
}

bool atividadeDuplicada(long plPessoaID, long plAtividadeID, long plExceto)
{
    return outraLinha(QStringLiteral("PessoaFuncionarioAtividade"), QStringLiteral("PessoaFuncionarioID"),
                      QStringLiteral("AtividadeID"), plPessoaID, plAtividadeID, plExceto);
}

bool empresaDuplicada(long plPessoaID, long plEmpresaID, long plExceto)
{
    return outraLinha(QStringLiteral("PessoaResponsavel"), QStringLiteral("PessoaID"), QStringLiteral("EmpresaID"),
                      plPessoaID, plEmpresaID, plExceto);
}

int gravarAtividadeFuncionario(long& plID, long plPessoaID, long plAtividadeID, qint16 piPermissao)
{
    if (plID != 0)
        return gravarLinha(QStringLiteral("PessoaFuncionarioAtividade"), plID, {QStringLiteral("AtividadeID")},
                           {qlonglong(plAtividadeID)}, piPermissao);
    return gravarLinha(QStringLiteral("PessoaFuncionarioAtividade"), plID,
                       {QStringLiteral("PessoaFuncionarioID"), QStringLiteral("AtividadeID")},
                       {qlonglong(plPessoaID), qlonglong(plAtividadeID)}, piPermissao);
}

int gravarHistorico(long& plID, long plPessoaID, const Historico& h, qint16 piPermissao)
{
    QStringList colunas{QStringLiteral("Instituicao"), QStringLiteral("Curso"), QStringLiteral("AnoConclusao")};
    QVariantList valores{textoOuNulo(h.instituicao), textoOuNulo(h.curso), textoOuNulo(h.anoConclusao)};
    if (plID == 0) {
        colunas.prepend(QStringLiteral("PessoaFuncionarioID"));
        valores.prepend(qlonglong(plPessoaID));
    }
    return gravarLinha(QStringLiteral("PessoaFuncionarioHistoricoA"), plID, colunas, valores, piPermissao);
}

int gravarEmpresaResponsavel(long& plID, long plPessoaID, long plEmpresaID, qint16 piPermissao)
{
    if (plID != 0)
        return gravarLinha(QStringLiteral("PessoaResponsavel"), plID, {QStringLiteral("EmpresaID")},
                           {qlonglong(plEmpresaID)}, piPermissao);
    return gravarLinha(QStringLiteral("PessoaResponsavel"), plID,
                       {QStringLiteral("PessoaID"), QStringLiteral("EmpresaID")},
                       {qlonglong(plPessoaID), qlonglong(plEmpresaID)}, piPermissao);
}

int excluirAtividadeFuncionario(long plID, qint16 piPermissao)
{
    return excluirLinha(QStringLiteral("PessoaFuncionarioAtividade"), plID, piPermissao);
}

int excluirHistorico(long plID, qint16 piPermissao)
{
    return excluirLinha(QStringLiteral("PessoaFuncionarioHistoricoA"), plID, piPermissao);
}

int excluirEmpresaResponsavel(long plID, qint16 piPermissao)
{
    return excluirLinha(QStringLiteral("PessoaResponsavel"), plID, piPermissao);
}

} // namespace pessoas
