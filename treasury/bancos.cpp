#include "treasury/bancos.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "parties/pessoa.h"
#include "parties/valores_parametro.h"

namespace tesouraria {

namespace {

using pessoas::dataTrabalho;
using pessoas::textoOuNulo;

// Banks and administrators carry no registration number of their own.
const QString ksCnpjZerado = QStringLiteral("00000000000000");

int reescreverClasse(long pessoaID, int classe, qint16 permissao)
{
    int r = gfExecutarSQL(QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = ?"),
                          permissao, true, {qlonglong(pessoaID), classe});
    if (r == kSqlExecutado)
        r = gfExecutarSQL(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, ?)"),
                          permissao, true, {qlonglong(pessoaID), classe});
    return r;
}

int inserir(DadosBanco& d, int classe, qint16 permissao)
{
    const bool banco = classe == kClasseBanco;
    const qlonglong unidade = calc::unidadeAtual();
    int r = gfInserirComNovoID(QStringLiteral("Pessoa"), [&](long chave) {
        d.pessoaID = chave;
        return gfExecutarSQL(
            QStringLiteral("INSERT INTO Pessoa (UnidadeOperacionalID, PessoaID, TipoPessoaID, SituacaoID, Nome, "
                           "CpfCnpj, Email, DataInclusao, UsuarioInclusao, NomeFantasia, Codigo, NomeContato, "
                           "Observacao) VALUES (?, ?, ?, 1, ?, ?, Null, ?, ?, ?, ?, ?, ?)"),
            permissao, true,
            {unidade, qlonglong(chave), pessoas::kPessoaJuridica, textoOuNulo(d.nome), ksCnpjZerado, dataTrabalho(),
             qlonglong(glUsuarioID), textoOuNulo(d.fantasia), banco ? textoOuNulo(d.codigo) : QVariant(),
             textoOuNulo(d.contato), textoOuNulo(d.observacao)});
    });
    if (r == kSqlExecutado) r = reescreverClasse(d.pessoaID, classe, permissao);
    if (r == kSqlExecutado)
        r = gfExecutarSQL(QStringLiteral("INSERT INTO PessoaBanco (UnidadeOperacionalID, PessoaID) VALUES (?, ?)"),
                          permissao, true, {unidade, qlonglong(d.pessoaID)});
    return r;
}

int alterar(const DadosBanco& d, int classe, qint16 permissao)
{
    QString sql = QStringLiteral("UPDATE Pessoa SET Nome = ?, DataAlteracao = ?, UsuarioAlteracao = ?, "
                                 "NomeFantasia = ?, NomeContato = ?, Observacao = ?");
    QVariantList p{textoOuNulo(d.nome), dataTrabalho(), qlonglong(glUsuarioID),
                   textoOuNulo(d.fantasia), textoOuNulo(d.contato), textoOuNulo(d.observacao)};
    if (classe == kClasseBanco) {
        sql += QStringLiteral(", Codigo = ?");
        p << textoOuNulo(d.codigo);
    }
    sql += QStringLiteral(" WHERE PessoaID = ?");
    p << qlonglong(d.pessoaID);
    int r = gfExecutarSQL(sql, permissao, true, p);
    if (r == kSqlExecutado) r = reescreverClasse(d.pessoaID, classe, permissao);
    return r;
}

} // namespace

std::optional<DadosBanco> gfLerBanco(long plPessoaID)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT PessoaID, Nome, NomeFantasia, Codigo, NomeContato, Observacao FROM Pessoa "
                       "WHERE PessoaID = ?"),
        {qlonglong(plPessoaID)});
    if (rs.eof()) return std::nullopt;
    DadosBanco d;
    d.pessoaID = long(rs[QStringLiteral("PessoaID")].toLongLong());
    d.nome = rs[QStringLiteral("Nome")].toString();
    d.fantasia = rs[QStringLiteral("NomeFantasia")].toString();
    d.codigo = rs[QStringLiteral("Codigo")].toString();
    d.contato = rs[QStringLiteral("NomeContato")].toString();
    d.observacao = rs[QStringLiteral("Observacao")].toString();
    return d;
}

bool gfNumeroBancoDuplicado(const QString& psCodigo, long plExceto)
{
    QString sql = QStringLiteral("SELECT P.PessoaID FROM Pessoa P INNER JOIN PessoaBanco B ON B.PessoaID = P.PessoaID "
                                 "WHERE P.Codigo = ?");
    QVariantList p{psCodigo.trimmed()};
    if (plExceto != 0) {
        sql += QStringLiteral(" AND P.PessoaID <> ?");
        p << qlonglong(plExceto);
    }
    return calc::existeLinha(sql, p);
}

comum::Resultado gfGravarBanco(DadosBanco& d, int piClasse, qint16 piPermissao)
{
    const bool novo = d.pessoaID == 0;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        return comum::resultadoSql(novo ? inserir(d, piClasse, piPermissao) : alterar(d, piClasse, piPermissao));
    });
    if (!r.ok) d.pessoaID = 0;
    return r;
}

comum::Resultado gfExcluirBanco(long plPessoaID, int piClasse, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        const QVariantList id{qlonglong(plPessoaID)};
        int r = gfExecutarSQL(QStringLiteral("DELETE FROM PessoaBanco WHERE PessoaID = ?"), piPermissao, true, id);
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = ?"),
                              piPermissao, true, {qlonglong(plPessoaID), piClasse});
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("DELETE FROM Pessoa WHERE PessoaID = ?"), piPermissao, true, id);
        return comum::resultadoSql(r);
    });
}

} // namespace tesouraria
