/*
 * Reads, saves and deletes carriers, each of which spans a Pessoa row, a Pessoa_ClassePessoa row
 * of class 6 and a PessoaTransportador row. Saving chooses between insert and update by whether
 * pessoaID is 0, and runs the chosen chain of statements inside comum::gravarEmTransacao. Each
 * chain keeps the last SQL code and goes on only while it is kSqlExecutado, so the first failing
 * statement decides the result. That code becomes a comum::Resultado through comum::resultadoSql.
 */
#include "parties/transportador.h"

#include "parties/valores_parametro.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"

namespace pessoas {

namespace {

// The texts only a legal entity has, Null for a natural person, then the others,
// in the order the carrier row's statements take them.
QVariantList colunasTransportador(const DadosTransportador& d)
{
    // The type decides at write time, whatever the fields hold: a carrier changed from legal
    // entity to natural person has its old trade name, Ccm and contact overwritten with Null on
    // the next update.
    const bool juridica = d.tipoPessoa == kPessoaJuridica;
    // Six values without the id. Both callers append PessoaID last, which fits the final column of
    // the INSERT as well as the WHERE of the UPDATE, so a column added here must go before
    // PessoaID in both statements.
    return {juridica ? textoOuNulo(d.nomeFantasia) : QVariant(), textoOuNulo(d.ieRg), d.terceirizado ? 1 : 0,
            juridica ? textoOuNulo(d.ccm) : QVariant(), juridica ? textoOuNulo(d.nomeContato) : QVariant(),
            textoOuNulo(d.observacao)};
}

int inserirTransportador(DadosTransportador& d, qint16 permissao)
{
    // The key comes from gfInserirComNovoID, and the callback stores it in d before inserting.
    // That is why d is taken by non-const reference: the later statements and the caller read the
    // new id from it.
    int r = gfInserirComNovoID(QStringLiteral("Pessoa"), [&](long chave) {
        d.pessoaID = chave;
        return gfExecutarSQL(QStringLiteral("INSERT INTO Pessoa (PessoaID, UnidadeOperacionalID, TipoPessoaID, "
                                            "SituacaoID, Nome, CpfCnpj, Email, DataInclusao, UsuarioInclusao) "
                                            "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?)"),
                             permissao, true,
                             {qlonglong(chave), qlonglong(ui::servicos().unidadeAtual()), d.tipoPessoa,
                              textoOuNulo(d.nome), textoOuNulo(d.cpfCnpj), textoOuNulo(d.email), dataTrabalho(),
                              qlonglong(glUsuarioID)});
    });
    // Built only after the party insert, since pessoaID is still 0 until the callback has run.
    const QVariantList id{qlonglong(d.pessoaID)};
    // Clearing the class 6 row first means the insert below cannot collide with one already held
    // for this id.
    if (r == kSqlExecutado)
        r = gfExecutarSQL(QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 6"),
                          permissao, true, id);
    if (r == kSqlExecutado)
        r = gfExecutarSQL(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 6)"),
                          permissao, true, id);
    if (r == kSqlExecutado)
        r = gfExecutarSQL(QStringLiteral("INSERT INTO PessoaTransportador (NomeFantasia, IeRg, Terceirizado, Ccm, "
                                         "NomeContato, Observacao, PessoaID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          permissao, true, colunasTransportador(d) << qlonglong(d.pessoaID));
    return r;
}

int alterarTransportador(const DadosTransportador& d, qint16 permissao)
{
    // The unit, the situation and the inclusion date and user are left as the insert wrote them;
    // only the alteration date and user are stamped here.
    int r = gfExecutarSQL(QStringLiteral("UPDATE Pessoa SET TipoPessoaID = ?, Nome = ?, CpfCnpj = ?, Email = ?, "
                                         "DataAlteracao = ?, UsuarioAlteracao = ? WHERE PessoaID = ?"),
                          permissao, true,
                          {d.tipoPessoa, textoOuNulo(d.nome), textoOuNulo(d.cpfCnpj), textoOuNulo(d.email),
                           dataTrabalho(), qlonglong(glUsuarioID), qlonglong(d.pessoaID)});
    if (r == kSqlExecutado)
        r = gfExecutarSQL(QStringLiteral("UPDATE PessoaTransportador SET NomeFantasia = ?, IeRg = ?, Terceirizado = ?, "
                                         "Ccm = ?, NomeContato = ?, Observacao = ? WHERE PessoaID = ?"),
                          permissao, true, colunasTransportador(d) << qlonglong(d.pessoaID));
    return r;
}

} // namespace

std::optional<DadosTransportador> lerTransportador(long plPessoaID)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT Pessoa.PessoaID, Pessoa.Nome, Pessoa.TipoPessoaID, Pessoa.CpfCnpj, Pessoa.Email, "
                       "PessoaTransportador.IeRg, PessoaTransportador.NomeFantasia, PessoaTransportador.Ccm, "
                       "PessoaTransportador.NomeContato, PessoaTransportador.Terceirizado, "
                       "PessoaTransportador.Observacao FROM Pessoa INNER JOIN PessoaTransportador ON "
                       "Pessoa.PessoaID = PessoaTransportador.PessoaID WHERE Pessoa.PessoaID = ?"),
        {qlonglong(plPessoaID)});
    if (rs.eof()) return std::nullopt;
    auto texto = [&](const char* c) { return gfTextoValor(gfTratarNuloTexto(rs.campo(QLatin1String(c)))); };
    DadosTransportador d;
    d.pessoaID = gfTratarNuloInteiro(rs.campo(QStringLiteral("PessoaID")));
    // Any stored type other than kPessoaFisica is read as kPessoaJuridica, so callers only ever
    // see these two values.
    d.tipoPessoa = gfTratarNuloInteiro(rs.campo(QStringLiteral("TipoPessoaID"))) == kPessoaFisica ? kPessoaFisica
                                                                                                  : kPessoaJuridica;
    d.nome = texto("Nome");
    d.cpfCnpj = texto("CpfCnpj");
    d.email = texto("Email");
    d.ieRg = texto("IeRg");
    d.nomeFantasia = texto("NomeFantasia");
    d.ccm = texto("Ccm");
    d.nomeContato = texto("NomeContato");
    d.terceirizado = rs.campo(QStringLiteral("Terceirizado")).toBool();
    d.observacao = texto("Observacao");
    rs.fechar();
    return d;
}

comum::Resultado gravarTransportador(DadosTransportador& d, qint16 piPermissao)
{
    // Taken before the transaction starts, because the insert overwrites pessoaID and the test
    // would no longer tell a new carrier from a stored one.
    const bool novo = d.pessoaID == 0;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        return comum::resultadoSql(novo ? inserirTransportador(d, piPermissao) : alterarTransportador(d, piPermissao));
    });
    if (!r.ok) d.pessoaID = 0;
    return r;
}

comum::Resultado excluirTransportador(long plPessoaID, qint16 piPermissao)
{
    // The two rows that refer to the party go first and the party itself last, so no row is left
    // pointing at a missing PessoaID between the statements.
    return comum::gravarEmTransacao([&] {
        const QVariantList id{qlonglong(plPessoaID)};
        int r = gfExecutarSQL(QStringLiteral("DELETE FROM PessoaTransportador WHERE PessoaID = ?"), piPermissao, true,
                              id);
        if (r == kSqlExecutado)
            r = gfExecutarSQL(
                QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 6"),
                piPermissao, true, id);
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("DELETE FROM Pessoa WHERE PessoaID = ?"), piPermissao, true, id);
        return comum::resultadoSql(r);
    });
}

} // namespace pessoas
