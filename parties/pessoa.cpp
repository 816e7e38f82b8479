#include "parties/pessoa.h"

#include "parties/valores_parametro.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "parties/unidade_operacional.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"

#include <QRegularExpression>

namespace pessoas {

namespace {

int reescreverClassesPessoa(const DadosPessoa& d, qint16 permissao)
{
    int r = gfExecutarSQL(QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND "
                                         "ClassePessoaID IN (1, 4, 6, 12)"),
                          permissao, true, {qlonglong(d.pessoaID)});
    for (int classe : classesCadastroCliente()) {
        if (r != kSqlExecutado) break;
        if (!d.classes.contains(classe)) continue;
        r = gfExecutarSQL(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, ?)"),
                          permissao, true, {qlonglong(d.pessoaID), classe});
    }
    return r;
}

// The columns that depend on the kind of person.
void colunasPorTipoPessoa(const DadosPessoa& d, QVariant& ccm, QVariant& atividade, QVariant& estadoCivil,
                          QVariant& contato)
{
    const bool juridica = d.tipoPessoa == kPessoaJuridica;
    ccm = juridica ? textoOuNulo(d.ccm) : QVariant();
    atividade = juridica ? idOuNulo(d.atividadeComercialID) : QVariant();
    estadoCivil = juridica ? QVariant() : idOuNulo(d.estadoCivilID);
    contato = juridica ? textoOuNulo(d.nomeContato) : QVariant();
}

comum::Resultado inserirDadosPessoa(DadosPessoa& d, qint16 permissao, bool unidade)
{
    QVariant ccm, atividade, estadoCivil, contato;
    colunasPorTipoPessoa(d, ccm, atividade, estadoCivil, contato);
    const long unidadeAtual = ui::servicos().unidadeAtual();
    auto inserirPessoa = [&](long chave) {
        d.pessoaID = chave;
        return gfExecutarSQL(
            QStringLiteral(
                "INSERT INTO Pessoa (UnidadeOperacionalID, PessoaID, TipoPessoaID, SituacaoID, Desabilitado, "
                "Estrangeiro, Nome, CpfCnpj, Email, DataInclusao, UsuarioInclusao, Codigo, NomeFantasia, IeRg, "
                "HomePage, Ccm, AtividadeComercialID, EstadoCivilID, NomeContato, DataNascimento, CodigoANTT, "
                "Suframa, BloquearLimiteCredito, EmailNFeAutomatico, RegimeTributario, CodigoEstrangeiro) "
                "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)"),
            permissao, true,
            {qlonglong(unidadeAtual), qlonglong(chave), d.tipoPessoa, d.desabilitado ? 1 : 0, d.estrangeiro ? 1 : 0,
             textoOuNulo(d.nome), textoOuNulo(d.cpfCnpj), textoOuNulo(d.email), dataTrabalho(),
             qlonglong(glUsuarioID), textoOuNulo(d.codigo), textoOuNulo(d.nomeFantasia), textoOuNulo(d.ieRg),
             textoOuNulo(d.homePage), ccm, atividade, estadoCivil, contato, dataOuNulo(d.dataNascimento),
             textoOuNulo(d.codigoANTT), textoOuNulo(d.suframa), idOuNulo(d.regimeTributario),
             textoOuNulo(d.codigoEstrangeiro)});
    };
    int r = unidade ? gfInserirComNovoIDNegativo(QStringLiteral("Pessoa"), inserirPessoa)
                    : gfInserirComNovoID(QStringLiteral("Pessoa"), inserirPessoa);
    if (r == kSqlExecutado) r = reescreverClassesPessoa(d, permissao);
    if (r == kSqlExecutado)
        r = gfExecutarSQL(QStringLiteral("INSERT INTO PessoaCliente (UnidadeOperacionalID, CentroCustoID, "
                                         "AtividadeComercialID, PessoaID, DescontoPadrao, DescontoPadraoBaseICMS, "
                                         "DescontoPadraoBaseIPI) VALUES (?, ?, Null, ?, 0, 0, 0)"),
                          permissao, true, {qlonglong(unidadeAtual), idOuNulo(d.centroCustoID), qlonglong(d.pessoaID)});
    if (r != kSqlExecutado) return comum::resultadoSql(r);
    return d.pessoaID < -1 ? copiarConfiguracaoMatriz(d.pessoaID, permissao) : comum::Resultado::sucesso();
}

int alterarPessoa(const DadosPessoa& d, qint16 permissao)
{
    QVariant ccm, atividade, estadoCivil, contato;
    colunasPorTipoPessoa(d, ccm, atividade, estadoCivil, contato);
    int r = gfExecutarSQL(QStringLiteral("UPDATE PessoaCliente SET CentroCustoID = ? WHERE PessoaID = ?"), permissao,
                          true, {idOuNulo(d.centroCustoID), qlonglong(d.pessoaID)});
    if (r == kSqlExecutado)
        r = gfExecutarSQL(
            QStringLiteral("UPDATE Pessoa SET TipoPessoaID = ?, Desabilitado = ?, Estrangeiro = ?, Nome = ?, "
                           "CpfCnpj = ?, Email = ?, DataAlteracao = ?, UsuarioAlteracao = ?, NomeFantasia = ?, "
                           "IeRg = ?, Codigo = ?, HomePage = ?, CodigoANTT = ?, Suframa = ?, RegimeTributario = ?, "
                           "CodigoEstrangeiro = ?, DataNascimento = ?, Ccm = ?, AtividadeComercialID = ?, "
                           "EstadoCivilID = ?, NomeContato = ? WHERE PessoaID = ?"),
            permissao, true,
            {d.tipoPessoa, d.desabilitado ? 1 : 0, d.estrangeiro ? 1 : 0, textoOuNulo(d.nome), textoOuNulo(d.cpfCnpj),
             textoOuNulo(d.email), dataTrabalho(), qlonglong(glUsuarioID), textoOuNulo(d.nomeFantasia),
             textoOuNulo(d.ieRg), textoOuNulo(d.codigo), textoOuNulo(d.homePage), textoOuNulo(d.codigoANTT),
             textoOuNulo(d.suframa), idOuNulo(d.regimeTributario), textoOuNulo(d.codigoEstrangeiro),
             dataOuNulo(d.dataNascimento), ccm, atividade, estadoCivil, contato, qlonglong(d.pessoaID)});
    if (r == kSqlExecutado) r = reescreverClassesPessoa(d, permissao);
    return r;
}

bool outroComValor(const QString& coluna, const QString& valor, long exceto)
{
    QString sql = QStringLiteral("SELECT PessoaID FROM Pessoa WHERE %1 = ?").arg(coluna);
    QVariantList p{valor.trimmed()};
    if (exceto != 0) {
        sql += QStringLiteral(" AND PessoaID <> ?");
        p << qlonglong(exceto);
    }
    db::Recordset rs = goConexao->consultar(sql, p);
    const bool existe = !rs.eof();
    rs.fechar();
    return existe;
}

} // namespace

const QList<int>& classesCadastroCliente()
{
    static const QList<int> c{kClasseCliente, kClasseFornecedor, kClasseTransportador, kClasseContato};
    return c;
}

double valorNumerico(const QString& texto)
{
    static const QRegularExpression inicio(QStringLiteral("^\\s*([-+]?\\d*(\\.\\d*)?)"));
    const auto m = inicio.match(texto);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

bool cpfCnpjDuplicado(const QString& cpfCnpj, long plExceto)
{
    if (valorNumerico(cpfCnpj.trimmed()) == 0.0) return false;
    return outroComValor(QStringLiteral("CpfCnpj"), cpfCnpj, plExceto);
}

bool cpfCnpjEmUso(const QString& cpfCnpj, long plExceto)
{
    return outroComValor(QStringLiteral("CpfCnpj"), cpfCnpj, plExceto);
}

bool codigoDuplicado(const QString& codigo, long plExceto)
{
    if (valorNumerico(codigo.trimmed()) == 0.0) return false;
    return outroComValor(QStringLiteral("Codigo"), codigo, plExceto);
}

bool nomeDuplicado(const QString& nome, long plExceto) { return outroComValor(QStringLiteral("Nome"), nome, plExceto); }

QList<int> classesPessoa(long plPessoaID)
{
    QList<int> c;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ClassePessoaID FROM Pessoa_ClassePessoa WHERE PessoaID = ? ORDER BY ClassePessoaID"),
        {qlonglong(plPessoaID)});
    for (; !rs.eof(); rs.moveNext()) c << gfTratarNuloInteiro(rs.campo(0));
    rs.fechar();
    return c;
}

std::optional<DadosPessoa> lerPessoa(long plPessoaID, const QString& psCodigo, const QString& psCpfCnpj,
                                     bool pbUnidade)
{
    QString sql = QStringLiteral(
        "SELECT Pessoa.*, PessoaCliente.CentroCustoID FROM Pessoa INNER JOIN PessoaCliente ON "
        "Pessoa.PessoaID = PessoaCliente.PessoaID WHERE Pessoa.PessoaID <> 0");
    QVariantList p;
    if (plPessoaID != 0) {
        sql += QStringLiteral(" AND Pessoa.PessoaID = ?");
        p << qlonglong(plPessoaID);
    }
    if (!psCodigo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Pessoa.Codigo = ?");
        p << psCodigo.trimmed();
    }
    if (!psCpfCnpj.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Pessoa.CpfCnpj = ?");
        p << psCpfCnpj.trimmed();
    }
    sql += pbUnidade ? QStringLiteral(" AND (Pessoa.PessoaID = 7 OR Pessoa.PessoaID < -1)")
                     : QStringLiteral(" AND Pessoa.PessoaID <> 7 AND Pessoa.PessoaID > 0");
    db::Recordset rs = goConexao->consultar(sql, p);
    if (rs.eof()) return std::nullopt;
    DadosPessoa d;
    auto texto = [&](const char* c) { return gfTextoValor(gfTratarNuloTexto(rs.campo(QLatin1String(c)))); };
    d.pessoaID = gfTratarNuloInteiro(rs.campo(QStringLiteral("PessoaID")));
    d.tipoPessoa = gfTratarNuloInteiro(rs.campo(QStringLiteral("TipoPessoaID")));
    d.desabilitado = rs.campo(QStringLiteral("Desabilitado")).toBool();
    d.estrangeiro = rs.campo(QStringLiteral("Estrangeiro")).toBool();
    d.nome = texto("Nome");
    d.cpfCnpj = texto("CpfCnpj");
    d.email = texto("Email");
    d.codigo = texto("Codigo");
    d.nomeFantasia = texto("NomeFantasia");
    d.ieRg = texto("IeRg");
    d.ccm = texto("Ccm");
    d.nomeContato = texto("NomeContato");
    d.homePage = texto("HomePage");
    d.codigoANTT = texto("CodigoANTT");
    d.suframa = texto("Suframa");
    d.codigoEstrangeiro = texto("CodigoEstrangeiro");
    d.atividadeComercialID = gfTratarNuloInteiro(rs.campo(QStringLiteral("AtividadeComercialID")));
    d.estadoCivilID = gfTratarNuloInteiro(rs.campo(QStringLiteral("EstadoCivilID")));
    d.dataNascimento = rs.campo(QStringLiteral("DataNascimento")).toDate();
    d.centroCustoID = gfTratarNuloInteiro(rs.campo(QStringLiteral("CentroCustoID")));
    d.regimeTributario = gfTratarNuloInteiro(rs.campo(QStringLiteral("RegimeTributario")));
    rs.fechar();
    for (int c : classesPessoa(d.pessoaID))
        if (classesCadastroCliente().contains(c)) d.classes << c;
    return d;
}

comum::Resultado gravarPessoa(DadosPessoa& d, qint16 piPermissao, bool pbUnidade)
{
    const bool novo = d.pessoaID == 0;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        return novo ? inserirDadosPessoa(d, piPermissao, pbUnidade)
                    : comum::resultadoSql(alterarPessoa(d, piPermissao));
    });
    if (!r.ok) d.pessoaID = 0;
    return r;
}

comum::Resultado excluirPessoa(long plPessoaID, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        // Judged inside the delete: a sale another workstation saved in the unit since the
        // screen asked would otherwise be left pointing at no unit.
        if (!mfPermitirExclusaoUnidade(plPessoaID))
            return comum::Resultado::emCaixa(mensagemExclusaoUnidadeRecusada(), comum::Caixa::Informacao);
        int r = kSqlExecutado;
        if (plPessoaID < -1) r = excluirConfiguracaoUnidade(plPessoaID, piPermissao);
        const QVariantList id{qlonglong(plPessoaID)};
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND "
                                             "ClassePessoaID IN (1, 4, 6, 12)"),
                              piPermissao, true, id);
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("DELETE FROM PessoaCliente WHERE PessoaID = ?"), piPermissao, true, id);
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("DELETE FROM Pessoa WHERE PessoaID = ?"), piPermissao, true, id);
        return comum::resultadoSql(r);
    });
}

} // namespace pessoas
