#include "parties/enderecos_pessoa.h"

#include "parties/pessoa.h"
#include "parties/valores_parametro.h"

#include "common/consultas.h"
#include "common/documentos.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"

namespace pessoas {

namespace {

// The columns from Logradouro to PontoDeReferencia, in statement order.
QVariantList valores(const DadosEndereco& d)
{
    return {textoOuNulo(d.logradouro), textoOuNulo(d.numero), textoOuNulo(d.complemento),
            textoOuNulo(d.cep), idOuNulo(d.bairroID), textoOuNulo(d.telefone1),
            textoOuNulo(d.telefone2), textoOuNulo(d.fax), textoOuNulo(d.pontoDeReferencia)};
}

int inserir(DadosEndereco& d, qint16 permissao)
{
    const long unidade = ui::servicos().unidadeAtual();
    long chave = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("PessoaEndereco"),
        [&](long id) {
            QVariantList p{qlonglong(unidade), qlonglong(id), qlonglong(d.pessoaID), d.tipoEnderecoID};
            p << valores(d) << dataTrabalho() << qlonglong(glUsuarioID);
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO PessoaEndereco (UnidadeOperacionalID, PessoaEnderecoID, PessoaID, "
                               "TipoEnderecoID, Logradouro, Numero, Complemento, Cep, BairroID, Telefone1, "
                               "Telefone2, Fax, PontoDeReferencia, DataInclusao, UsuarioInclusao) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                permissao, true, p);
        },
        &chave);
    if (r == kSqlExecutado) d.pessoaEnderecoID = chave;
    return r;
}

int alterar(const DadosEndereco& d, qint16 permissao)
{
    QVariantList p = valores(d);
    p << dataTrabalho() << qlonglong(glUsuarioID) << qlonglong(d.pessoaEnderecoID);
    return gfExecutarSQL(QStringLiteral("UPDATE PessoaEndereco SET Logradouro = ?, Numero = ?, Complemento = ?, "
                                        "Cep = ?, BairroID = ?, Telefone1 = ?, Telefone2 = ?, Fax = ?, "
                                        "PontoDeReferencia = ?, DataAlteracao = ?, UsuarioAlteracao = ? "
                                        "WHERE PessoaEnderecoID = ?"),
                         permissao, true, p);
}

} // namespace

QList<DadosEndereco> lerEnderecos(long plPessoaID)
{
    QList<DadosEndereco> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, Complemento, Cep, "
                       "BairroID, Telefone1, Telefone2, Fax, PontoDeReferencia FROM PessoaEndereco "
                       "WHERE PessoaID = ? ORDER BY TipoEnderecoID"),
        {qlonglong(plPessoaID)});
    for (; !rs.eof(); rs.moveNext()) {
        auto texto = [&](const char* c) { return gfTextoValor(gfTratarNuloTexto(rs.campo(QLatin1String(c)))); };
        DadosEndereco d;
        d.pessoaEnderecoID = gfTratarNuloInteiro(rs.campo(QStringLiteral("PessoaEnderecoID")));
        d.pessoaID = gfTratarNuloInteiro(rs.campo(QStringLiteral("PessoaID")));
        d.tipoEnderecoID = gfTratarNuloInteiro(rs.campo(QStringLiteral("TipoEnderecoID")));
        d.logradouro = texto("Logradouro");
        d.numero = texto("Numero");
        d.complemento = texto("Complemento");
        d.cep = texto("Cep");
        d.bairroID = gfTratarNuloInteiro(rs.campo(QStringLiteral("BairroID")));
        d.telefone1 = texto("Telefone1");
        d.telefone2 = texto("Telefone2");
        d.fax = texto("Fax");
        d.pontoDeReferencia = texto("PontoDeReferencia");
        lista << d;
    }
    rs.fechar();
    return lista;
}

int gravarEndereco(DadosEndereco& d, qint16 piPermissao)
{
    if (d.pessoaID == 0) return kSqlErro; // an address belongs to a stored party
    return d.pessoaEnderecoID != 0 ? alterar(d, piPermissao) : inserir(d, piPermissao);
}

comum::Resultado gravarEnderecos(const QList<DadosEndereco*>& enderecos, qint16 piPermissao)
{
    QList<DadosEndereco*> novos;
    for (DadosEndereco* d : enderecos)
        if (d->pessoaEnderecoID == 0) novos << d;
    comum::Resultado r = comum::gravarEmTransacao([&] {
        int passo = kSqlExecutado;
        for (DadosEndereco* d : enderecos) {
            passo = gravarEndereco(*d, piPermissao);
            if (passo != kSqlExecutado) break;
        }
        return comum::resultadoSql(passo);
    });
    if (!r.ok)
        for (DadosEndereco* d : novos) d->pessoaEnderecoID = 0;
    return r;
}

comum::Resultado gravarPessoaComEnderecos(DadosPessoa& d, const QList<DadosEndereco*>& enderecos,
                                          qint16 piPermissao, bool pbUnidade)
{
    const long pessoaAntes = d.pessoaID;
    QList<DadosEndereco*> novos;
    for (DadosEndereco* e : enderecos)
        if (e->pessoaEnderecoID == 0) novos << e;
    comum::Resultado r = comum::gravarEmTransacao([&] {
        // Inside this transaction: the party's own frame leaves the decision to this one.
        const comum::Resultado pessoa = gravarPessoa(d, piPermissao, pbUnidade);
        if (!pessoa.ok) return pessoa;
        for (DadosEndereco* e : enderecos) {
            e->pessoaID = d.pessoaID;
            const int passo = gravarEndereco(*e, piPermissao);
            if (passo != kSqlExecutado) return comum::resultadoSql(passo);
        }
        return comum::Resultado::sucesso();
    });
    if (!r.ok) {
        d.pessoaID = pessoaAntes;
        for (DadosEndereco* e : novos) e->pessoaEnderecoID = 0;
    }
    return r;
}

int excluirEndereco(long plPessoaEnderecoID, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM PessoaEndereco WHERE PessoaEnderecoID = ?"), piPermissao, true,
                         {qlonglong(plPessoaEnderecoID)});
}

bool inscricaoEstadualDuvidosa(long plPaisID, long plPessoaID, const QString& psUFComercial)
{
    if (plPaisID != kPaisBrasil) return false;
    // A natural person's IeRg holds the identity card, not a state registration.
    if (gfPegarCampoPorID(plPessoaID, QStringLiteral("Pessoa"), QStringLiteral("TipoPessoaID")).toInt() != kPessoaJuridica)
        return false;
    const QString ie = gfPegarCampoPorID(plPessoaID, QStringLiteral("Pessoa"), QStringLiteral("IeRg")).trimmed();
    if (ie.isEmpty()) return false;
    return !gfValidarInscricaoEstadual(psUFComercial.toUpper(), ie.toUpper());
}

} // namespace pessoas
