#include "parties/funcionario.h"

#include "parties/valores_parametro.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"

namespace pessoas {

namespace {

const QString ksClassesDoCadastro = QStringLiteral("(2, 3, 9, 10, 11)");

bool existeFuncionario(const QString& sql, long id)
{
    db::Recordset rs = goConexao->consultar(sql, {qlonglong(id)});
    const bool achou = !rs.eof();
    rs.fechar();
    return achou;
}

int reescreverClasses(const DadosFuncionario& d, qint16 permissao)
{
    int r = gfExecutarSQL(QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID IN ") + ksClassesDoCadastro,
                          permissao, true, {qlonglong(d.pessoaID)});
    for (int classe : classesCadastroFuncionario()) {
        if (r != kSqlExecutado) break;
        if (!d.classes.contains(classe)) continue;
        r = gfExecutarSQL(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, ?)"),
                          permissao, true, {qlonglong(d.pessoaID), classe});
    }
    return r;
}

// The employment and bank rows a party of this register owns, each only when missing.
int criarLinhasFuncionario(const DadosFuncionario& d, qint16 permissao)
{
    const qlonglong id = d.pessoaID;
    int r = kSqlExecutado;
    if (!existeFuncionario(QStringLiteral("SELECT PessoaID FROM PessoaFuncionario WHERE PessoaID = ?"), d.pessoaID))
        r = gfExecutarSQL(QStringLiteral("INSERT INTO PessoaFuncionario (UnidadeOperacionalID, CentroCustoID, "
                                         "TipoContratacaoID, PessoaID, PortadoraDeficiencia) VALUES (?, ?, 1, ?, 0)"),
                          permissao, true, {qlonglong(ui::servicos().unidadeAtual()), idOuNulo(d.centroCustoID), id});
    if (r == kSqlExecutado
        && !existeFuncionario(QStringLiteral("SELECT PessoaID FROM PessoaDadoBancario WHERE PessoaID = ?"), d.pessoaID))
        r = gfExecutarSQL(QStringLiteral("INSERT INTO PessoaDadoBancario (PessoaDadoBancarioID, PessoaID, BancoID, "
                                         "Preferencial) VALUES (?, ?, Null, 1)"),
                          permissao, true, {id, id});
    return r;
}

struct ColunasPorTipo {
    QVariant fantasia, ccm, atividade, estadoCivil, contato;
};

ColunasPorTipo colunasPorTipo(const DadosFuncionario& d)
{
    if (d.tipoPessoa == kPessoaJuridica)
        return {textoOuNulo(d.nomeFantasia), textoOuNulo(d.ccm), idOuNulo(d.atividadeComercialID), QVariant(),
                textoOuNulo(d.nomeContato)};
    return {QVariant(), QVariant(), QVariant(), idOuNulo(d.estadoCivilID), QVariant()};
}

int inserirFuncionario(DadosFuncionario& d, qint16 permissao)
{
    const ColunasPorTipo t = colunasPorTipo(d);
    int r = gfInserirComNovoID(QStringLiteral("Pessoa"), [&](long chave) {
        d.pessoaID = chave;
        return gfExecutarSQL(
            QStringLiteral("INSERT INTO Pessoa (UnidadeOperacionalID, PessoaID, TipoPessoaID, SituacaoID, Nome, "
                           "CpfCnpj, Email, DataInclusao, UsuarioInclusao, Codigo, NomeFantasia, IeRg, Ccm, "
                           "AtividadeComercialID, EstadoCivilID, NomeContato, CaminhoFoto, BloquearLimiteCredito, "
                           "Desabilitado, Observacao) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
            permissao, true,
            {qlonglong(ui::servicos().unidadeAtual()), qlonglong(chave), d.tipoPessoa, textoOuNulo(d.nome),
             textoOuNulo(d.cpfCnpj), textoOuNulo(d.email), dataTrabalho(), qlonglong(glUsuarioID),
             textoOuNulo(d.codigo), t.fantasia, textoOuNulo(d.ieRg), t.ccm, t.atividade, t.estadoCivil, t.contato,
             textoOuNulo(d.caminhoFoto), d.desabilitado ? 1 : 0, textoOuNulo(d.observacao)});
    });
    if (r == kSqlExecutado) r = reescreverClasses(d, permissao);
    if (r == kSqlExecutado) r = criarLinhasFuncionario(d, permissao);
    return r;
}

int alterarFuncionario(const DadosFuncionario& d, qint16 permissao)
{
    const ColunasPorTipo t = colunasPorTipo(d);
    int r = gfExecutarSQL(
        QStringLiteral("UPDATE Pessoa SET TipoPessoaID = ?, Desabilitado = ?, Nome = ?, CpfCnpj = ?, Email = ?, "
                       "DataAlteracao = ?, UsuarioAlteracao = ?, CaminhoFoto = ?, NomeFantasia = ?, IeRg = ?, "
                       "Codigo = ?, Ccm = ?, AtividadeComercialID = ?, EstadoCivilID = ?, NomeContato = ?, "
                       "Observacao = ? WHERE PessoaID = ?"),
        permissao, true,
        {d.tipoPessoa, d.desabilitado ? 1 : 0, textoOuNulo(d.nome), textoOuNulo(d.cpfCnpj), textoOuNulo(d.email),
         dataTrabalho(), qlonglong(glUsuarioID), textoOuNulo(d.caminhoFoto), t.fantasia, textoOuNulo(d.ieRg),
         textoOuNulo(d.codigo), t.ccm, t.atividade, t.estadoCivil, t.contato, textoOuNulo(d.observacao),
         qlonglong(d.pessoaID)});
    if (r == kSqlExecutado) r = reescreverClasses(d, permissao);
    // A party registered by another screen gets its rows here, so that it can be
    // named as a seller and its employment tab has rows to change.
    if (r == kSqlExecutado) r = criarLinhasFuncionario(d, permissao);
    return r;
}

} // namespace

const QList<int>& classesCadastroFuncionario()
{
    static const QList<int> c{kClasseFuncionario, kClasseColaborador, kClasseComprador, kClasseVendedor,
                              kClasseResponsavel};
    return c;
}

std::optional<DadosFuncionario> lerFuncionario(long plPessoaID, const QString& psCodigo, const QString& psCpfCnpj)
{
    QString sql = QStringLiteral(
        "SELECT PessoaID, TipoPessoaID, Desabilitado, Nome, Codigo, NomeFantasia, Ccm, NomeContato, CpfCnpj, Email, "
        "IeRg, DataNascimento, AtividadeComercialID, EstadoCivilID, Observacao, CaminhoFoto FROM Pessoa "
        "WHERE PessoaID > 0");
    QVariantList p;
    if (plPessoaID != 0) {
        sql += QStringLiteral(" AND PessoaID = ?");
        p << qlonglong(plPessoaID);
    }
    if (!psCodigo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Codigo = ?");
        p << psCodigo.trimmed();
    }
    if (!psCpfCnpj.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND CpfCnpj = ?");
        p << psCpfCnpj.trimmed();
    }
    db::Recordset rs = goConexao->consultar(sql, p);
    if (rs.eof()) return std::nullopt;
    auto texto = [&](const char* c) { return gfTextoValor(gfTratarNuloTexto(rs.campo(QLatin1String(c)))); };
    auto inteiro = [&](const char* c) { return long(gfTratarNuloInteiro(rs.campo(QLatin1String(c)))); };
    DadosFuncionario d;
    d.pessoaID = inteiro("PessoaID");
    d.tipoPessoa = inteiro("TipoPessoaID") == kPessoaFisica ? kPessoaFisica : kPessoaJuridica;
    d.desabilitado = rs.campo(QStringLiteral("Desabilitado")).toBool();
    d.nome = texto("Nome");
    d.codigo = texto("Codigo");
    d.nomeFantasia = texto("NomeFantasia");
    d.ccm = texto("Ccm");
    d.nomeContato = texto("NomeContato");
    d.cpfCnpj = texto("CpfCnpj");
    d.email = texto("Email");
    d.ieRg = texto("IeRg");
    d.dataNascimento = rs.campo(QStringLiteral("DataNascimento")).toDate();
    d.atividadeComercialID = inteiro("AtividadeComercialID");
    d.estadoCivilID = inteiro("EstadoCivilID");
    d.observacao = texto("Observacao");
    d.caminhoFoto = texto("CaminhoFoto");
    rs.fechar();
    for (int c : classesPessoa(d.pessoaID))
        if (classesCadastroFuncionario().contains(c)) d.classes << c;
    return d;
}

comum::Resultado gravarFuncionario(DadosFuncionario& d, qint16 piPermissao)
{
    const bool novo = d.pessoaID == 0;
    const comum::Resultado r = comum::gravarEmTransacao(
        [&] { return comum::resultadoSql(novo ? inserirFuncionario(d, piPermissao) : alterarFuncionario(d, piPermissao)); });
    if (!r.ok && novo) d.pessoaID = 0;
    return r;
}

comum::Resultado excluirFuncionario(long plPessoaID, qint16 piPermissao)
{
    const QVariantList id{qlonglong(plPessoaID)};
    const QString comandos[] = {
        QStringLiteral("DELETE FROM PessoaFuncionario WHERE PessoaID = ?"),
        QStringLiteral("DELETE FROM PessoaDadoBancario WHERE PessoaID = ?"),
        QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID IN ") + ksClassesDoCadastro,
        QStringLiteral("DELETE FROM PessoaResponsavel WHERE PessoaID = ?"),
        QStringLiteral("DELETE FROM Pessoa WHERE PessoaID = ?"),
    };
    return comum::gravarEmTransacao([&] {
        int r = kSqlExecutado;
        for (const QString& sql : comandos) {
            r = gfExecutarSQL(sql, piPermissao, true, id);
            if (r != kSqlExecutado) break;
        }
        return comum::resultadoSql(r);
    });
}

} // namespace pessoas
