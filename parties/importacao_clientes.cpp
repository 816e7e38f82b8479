#include "parties/importacao_clientes.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "parties/enderecos_pessoa.h"
#include "parties/pessoa.h"
#include "parties/valores_parametro.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"

#include <cmath>

namespace pessoas {

namespace {

inline constexpr int kPrimeiroEstadoAliquota = 1;
inline constexpr int kUltimoEstadoAliquota = 27;
inline constexpr double kAliquotaICMSImportada = 18;
inline constexpr long kUnidadeMedidaImportada = 6;
inline const QString kCpfZerado = QStringLiteral("00000000000");
inline const QString kCnpjZerado = QStringLiteral("00000000000000");

QVariant n(long v) { return QVariant(qlonglong(v)); }

// A source text cut to its column's width and trimmed; Null reads as empty.
QString fonte(const db::Recordset& rs, const char* coluna, int limite)
{
    return gfTruncarTexto(rs.campo(QLatin1String(coluna)).toString(), limite);
}

long primeiroID(const QString& sql, const QVariantList& p)
{
    db::Recordset rs = goConexao->consultar(sql, p);
    const long id = rs.eof() ? 0 : gfTratarNuloInteiro(rs.campo(0));
    rs.fechar();
    return id;
}

// Runs the rows of a source query, reporting the progress: rows plus 1 in all,
// one step per row, skipped or not, and one at the end.
void percorrer(db::Conexao& poFonte, const QString& sql, const ProgressoImportacao& pfProgresso,
               const std::function<void(const db::Recordset&)>& pfLinha)
{
    db::Recordset rs = poFonte.consultar(sql, {}, db::Cursor::Cliente);
    const int maximo = rs.recordCount() + 1;
    int valor = 0;
    if (pfProgresso && maximo > 1) pfProgresso(valor, maximo);
    for (; !rs.eof(); rs.moveNext()) {
        pfLinha(rs);
        if (pfProgresso) pfProgresso(++valor, maximo);
    }
    rs.fechar();
    if (pfProgresso && maximo > 1) pfProgresso(++valor, maximo);
}

// --- localities: found by name, or created; an empty name names none ---

long resolverEstado(const QString& nome, const OpcoesImportacaoClientes& o)
{
    if (nome.isEmpty()) return 0;
    if (long id = primeiroID(QStringLiteral("SELECT EstadoID FROM Estado WHERE Nome = ?"), {nome})) return id;
    // "SP" where the table holds "São Paulo": the same state, never a second one.
    if (nome.size() == 2)
        if (long id = primeiroID(QStringLiteral("SELECT EstadoID FROM Estado WHERE UF = ? AND PaisID = ?"),
                                 {nome.toUpper(), n(kPaisBrasil)}))
            return id;
    long chave = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("Estado"),
        [&](long id) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO Estado (EstadoID, UnidadeOperacionalID, Nome, UF, PaisID) "
                                                "VALUES (?, ?, ?, ?, ?)"),
                                 o.permissao, true,
                                 {n(id), n(ui::servicos().unidadeAtual()), nome, nome.left(2).trimmed().toUpper(),
                                  n(kPaisBrasil)});
        },
        &chave);
    return r == kSqlExecutado ? chave : 0;
}

long resolverLocalidade(const db::Recordset& rs, const char* estado, const char* cidade, const char* bairro,
                        const OpcoesImportacaoClientes& o)
{
    const long e = resolverEstado(fonte(rs, estado, 50), o); // the width of Estado.Nome
    const long c = obterIncluirCidade(fonte(rs, cidade, 100), e, o.permissao);
    return obterIncluirBairro(fonte(rs, bairro, 100), c, o.permissao);
}

void inserirEndereco(long plPessoaID, int piTipo, const db::Recordset& rs, const char* logradouro,
                     const char* complemento, const char* cep, long plBairroID, const OpcoesImportacaoClientes& o)
{
    // The postal code is kept as the register keeps it: its digits.
    const QString digitosCep = gfExtrairNumeros(fonte(rs, cep, 20)).left(8);
    gfInserirComNovoID(QStringLiteral("PessoaEndereco"), [&](long id) {
        return gfExecutarSQL(
            QStringLiteral("INSERT INTO PessoaEndereco (PessoaEnderecoID, UnidadeOperacionalID, PessoaID, "
                           "TipoEnderecoID, Logradouro, Numero, Complemento, Cep, BairroID, Telefone1, Telefone2, "
                           "Fax, PontoDeReferencia, DataInclusao, UsuarioInclusao) "
                           "VALUES (?, ?, ?, ?, ?, Null, ?, ?, ?, Null, Null, Null, '.', ?, ?)"),
            o.permissao, true,
            {n(id), n(ui::servicos().unidadeAtual()), n(plPessoaID), piTipo, textoOuNulo(fonte(rs, logradouro, 100)),
             textoOuNulo(fonte(rs, complemento, 30)), textoOuNulo(digitosCep), idOuNulo(plBairroID), dataTrabalho(),
             n(glUsuarioID)});
    });
}

// --- clients ---

struct DocumentoCliente {
    int tipoPessoa = kPessoaJuridica;
    QString cpfCnpj; // digits
    bool semNumero = false;
};

// The kind follows the number: 11 digits a CPF, anything else a CNPJ.
DocumentoCliente documento(const QString& psFonte)
{
    DocumentoCliente d;
    d.cpfCnpj = gfExtrairNumeros(psFonte);
    if (d.cpfCnpj.size() == 11) d.tipoPessoa = kPessoaFisica;
    d.semNumero = valorNumerico(d.cpfCnpj) == 0;
    if (d.semNumero) d.cpfCnpj = d.tipoPessoa == kPessoaFisica ? kCpfZerado : kCnpjZerado;
    return d;
}

// Numbers worth 0 may repeat among parties: such a client is known by its name.
bool clienteExiste(const DocumentoCliente& d, const QString& psNome)
{
    if (!d.semNumero)
        return primeiroID(QStringLiteral("SELECT PessoaID FROM Pessoa WHERE CpfCnpj = ?"), {d.cpfCnpj}) != 0;
    return primeiroID(QStringLiteral("SELECT PessoaID FROM Pessoa WHERE Nome = ? AND (CpfCnpj IS NULL OR "
                                     "CpfCnpj = '' OR CpfCnpj = ? OR CpfCnpj = ?)"),
                      {psNome, kCpfZerado, kCnpjZerado})
           != 0;
}

// The run goes on after a refused row; the first failure is what the screen shows at its end.
void anotar(comum::Resultado& poPrimeira, const comum::Resultado& r)
{
    if (poPrimeira.ok && !r.ok) poPrimeira = r;
}

long inserirPessoa(const db::Recordset& rs, const DocumentoCliente& doc, const OpcoesImportacaoClientes& o,
                   comum::Resultado& poFalha)
{
    long pessoa = 0;
    const long unidade = ui::servicos().unidadeAtual();
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        int r = gfInserirComNovoID(
            QStringLiteral("Pessoa"),
            [&](long id) {
                return gfExecutarSQL(
                    QStringLiteral(
                        "INSERT INTO Pessoa (PessoaID, UnidadeOperacionalID, TipoPessoaID, SituacaoID, Nome, "
                        "CpfCnpj, Email, DataInclusao, UsuarioInclusao, NomeFantasia, IeRg, NomeContato, "
                        "Observacao, Codigo, HomePage, Ccm, AtividadeComercialID, EstadoCivilID, "
                        "DataNascimento) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, Null, Null, Null, "
                        "Null, Null, Null)"),
                    o.permissao, true,
                    {n(id), n(unidade), doc.tipoPessoa, textoOuNulo(fonte(rs, "razao_social", 100)), doc.cpfCnpj,
                     textoOuNulo(fonte(rs, "email", 200)), dataTrabalho(), n(glUsuarioID),
                     textoOuNulo(fonte(rs, "nome_fantasia", 50)), textoOuNulo(fonte(rs, "ie", 30)),
                     textoOuNulo(fonte(rs, "contato", 50)), textoOuNulo(fonte(rs, "obs", 150))});
            },
            &pessoa);
        const QVariantList id{n(pessoa)};
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral(
                                  "DELETE FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 1"),
                              o.permissao, true, id);
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral(
                                  "INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 1)"),
                              o.permissao, true, id);
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("INSERT INTO PessoaCliente (UnidadeOperacionalID, CentroCustoID, "
                                             "AtividadeComercialID, PessoaID, DescontoPadrao, DescontoPadraoBaseICMS, "
                                             "DescontoPadraoBaseIPI) VALUES (?, ?, Null, ?, 0, 0, 0)"),
                              o.permissao, true, {n(unidade), n(o.centroCustoID), n(pessoa)});
        return comum::resultadoSql(r);
    });
    anotar(poFalha, r);
    return r.ok ? pessoa : 0;
}

void importarCliente(const db::Recordset& rs, const OpcoesImportacaoClientes& o, comum::Resultado& poFalha)
{
    const DocumentoCliente doc = documento(fonte(rs, "cnpj", 20));
    if (clienteExiste(doc, fonte(rs, "razao_social", 100))) return;
    const long pessoa = inserirPessoa(rs, doc, o, poFalha);
    if (pessoa == 0) return;
    const long principal = resolverLocalidade(rs, "estado", "cidade", "bairro", o);
    for (int tipo : {kEnderecoComercial, kEnderecoCobranca})
        inserirEndereco(pessoa, tipo, rs, "endereco", "complemento", "cep", principal, o);
    const long entrega = resolverLocalidade(rs, "e_estado", "e_cidade", "e_bairro", o);
    inserirEndereco(pessoa, kEnderecoEntrega, rs, "e_endereco", "e_complemento", "e_cep", entrega, o);
}

// --- products ---

long resolverClassificacao(const QString& codigo, const OpcoesImportacaoClientes& o)
{
    if (codigo.isEmpty()) return 0;
    if (long id = primeiroID(QStringLiteral("SELECT ClassificacaoFiscalID FROM ClassificacaoFiscal WHERE Codigo = ?"),
                             {codigo}))
        return id;
    long chave = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("ClassificacaoFiscal"),
        [&](long id) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, "
                                                "UnidadeOperacionalID, Codigo, Descricao) VALUES (?, ?, ?, ?)"),
                                 o.permissao, true, {n(id), n(ui::servicos().unidadeAtual()), codigo, codigo});
        },
        &chave);
    return r == kSqlExecutado ? chave : 0;
}

// Product codes are unique; a product without one is known by its description.
bool produtoExiste(const QString& codigo, const QString& descricao)
{
    if (!codigo.isEmpty())
        return primeiroID(QStringLiteral("SELECT ProdutoID FROM Produto WHERE Codigo = ?"), {codigo}) != 0;
    return primeiroID(QStringLiteral("SELECT ProdutoID FROM Produto WHERE Descricao = ?"), {descricao}) != 0;
}

void importarProduto(const db::Recordset& rs, const OpcoesImportacaoClientes& o, comum::Resultado& poFalha)
{
    QString descricao = fonte(rs, "Descricao", 100);
    descricao.replace(QChar(0), QLatin1Char(' '));
    const QString codigo = fonte(rs, "Referencia", 50);
    if (produtoExiste(codigo, descricao)) return;
    const long classificacao = resolverClassificacao(fonte(rs, "Classificacao", 20), o);
    const long unidade = ui::servicos().unidadeAtual();
    const double lido = rs.campo(QStringLiteral("Valor")).toDouble();
    // A price is finite, not negative and within any sale: anything else is no price.
    if (!std::isfinite(lido) || lido < 0 || lido > 1e9) {
        anotar(poFalha, comum::Resultado::falha(
                            QStringLiteral("O produto %1 tem o valor %2, que não é um preço; não foi importado.")
                                .arg(descricao, QString::number(lido))));
        return;
    }
    const double valor = gfArredondar(lido, 5);
    anotar(poFalha, comum::gravarEmTransacao([&] {
               long produto = 0;
               int r = gfInserirComNovoID(
                   QStringLiteral("Produto"),
                   [&](long id) {
                       return gfExecutarSQL(
                           QStringLiteral(
                               "INSERT INTO Produto (UnidadeOperacionalID, CentroCustoID, ProdutoID, Descricao, "
                               "Codigo, CodigoBarra, Importado, Nacional, AquiridoDeTerceiros, MateriaPrima, "
                               "ExibirSaida, DescricaoLonga, Observacao, ValorReais, UnidadeMedidaID, AliquotaIPI, "
                               "PercentualComissao, DescontoBaseICMS, DescontoBaseIPI, EmpacotamentoMinimo, "
                               "GrupoProdutoID, SubGrupoProdutoID, MarcaID, LocalArmazenagem, SituacaoTributaria, "
                               "ClassificacaoFiscalID, QuantidadeMinima, QuantidadeMaxima) "
                               "VALUES (?, ?, ?, ?, ?, Null, 1, 1, 1, 0, 1, '.', '.', ?, ?, 0, 0, 0, 0, 1, Null, "
                               "1, 1, Null, '000', ?, 1, 1)"),
                           o.permissao, true,
                           {n(unidade), n(o.centroCustoID), n(id), textoOuNulo(descricao), textoOuNulo(codigo), valor,
                            n(kUnidadeMedidaImportada), idOuNulo(classificacao)});
                   },
                   &produto);
               for (int estado = kPrimeiroEstadoAliquota; estado <= kUltimoEstadoAliquota && r == kSqlExecutado;
                    ++estado)
                   r = gfInserirComNovoID(QStringLiteral("ProdutoAliquota"), [&](long id) {
                       return gfExecutarSQL(QStringLiteral("INSERT INTO ProdutoAliquota (ProdutoAliquotaID, ProdutoID, "
                                                           "EstadoID, AliquotaICMS, UnidadeOperacionalId) "
                                                           "VALUES (?, ?, ?, ?, ?)"),
                                            o.permissao, true,
                                            {n(id), n(produto), estado, kAliquotaICMSImportada, n(unidade)});
                   });
               return comum::resultadoSql(r);
           }));
}

} // namespace

comum::Resultado importarClientes(db::Conexao& poFonte, const OpcoesImportacaoClientes& pOpcoes,
                                  const ProgressoImportacao& pfProgresso)
{
    comum::Resultado falha;
    percorrer(poFonte,
              QStringLiteral("SELECT cnpj, razao_social, email, nome_fantasia, ie, contato, obs, estado, cidade, "
                             "bairro, endereco, complemento, cep, e_estado, e_cidade, e_bairro, e_endereco, "
                             "e_complemento, e_cep FROM Clientes"),
              pfProgresso, [&](const db::Recordset& rs) { importarCliente(rs, pOpcoes, falha); });
    return falha;
}

comum::Resultado importarProdutos(db::Conexao& poFonte, const OpcoesImportacaoClientes& pOpcoes,
                                  const ProgressoImportacao& pfProgresso)
{
    comum::Resultado falha;
    percorrer(poFonte, QStringLiteral("SELECT Classificacao, Descricao, Referencia, Valor FROM Produtos"), pfProgresso,
              [&](const db::Recordset& rs) { importarProduto(rs, pOpcoes, falha); });
    return falha;
}

comum::Resultado importarClientesProdutos(const QString& psArquivo, const OpcoesImportacaoClientes& pOpcoes,
                                          const ProgressoImportacao& pfProgresso)
{
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = psArquivo;
    p.somenteLeitura = true; // another firm's file: read, never written
    auto fonteDados = db::Conexao::abrir(p);
    comum::Resultado falha = importarClientes(*fonteDados, pOpcoes, pfProgresso);
    anotar(falha, importarProdutos(*fonteDados, pOpcoes, pfProgresso));
    fonteDados->fechar();
    return falha;
}

namespace {

long primeiroIDLocalidade(const QString& sql, const QVariantList& p)
{
    db::Recordset rs = goConexao->consultar(sql, p);
    const long id = rs.eof() ? 0 : gfTratarNuloInteiro(rs.campo(0));
    rs.fechar();
    return id;
}

} // namespace

// Within its state: a city of the same name elsewhere is another city.
long obterIncluirCidade(const QString& nome, long plEstadoID, qint16 piPermissao)
{
    if (nome.isEmpty() || plEstadoID == 0) return 0;
    if (long id =
            primeiroIDLocalidade(QStringLiteral("SELECT CidadeID FROM Cidade WHERE Descricao = ? AND EstadoID = ?"),
                                 {nome, QVariant(qlonglong(plEstadoID))}))
        return id;
    long chave = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("Cidade"),
        [&](long id) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO Cidade (CidadeID, UnidadeOperacionalID, Descricao, "
                                                "PrefixoDDD, Iata, EstadoID) VALUES (?, ?, ?, '00', Null, ?)"),
                                 piPermissao, true,
                                 {QVariant(qlonglong(id)), QVariant(qlonglong(ui::servicos().unidadeAtual())), nome,
                                  QVariant(qlonglong(plEstadoID))});
        },
        &chave);
    return r == kSqlExecutado ? chave : 0;
}

long obterIncluirBairro(const QString& nome, long plCidadeID, qint16 piPermissao)
{
    if (nome.isEmpty() || plCidadeID == 0) return 0;
    if (long id =
            primeiroIDLocalidade(QStringLiteral("SELECT BairroID FROM Bairro WHERE Descricao = ? AND CidadeID = ?"),
                                 {nome, QVariant(qlonglong(plCidadeID))}))
        return id;
    long chave = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("Bairro"),
        [&](long id) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO Bairro (BairroID, UnidadeOperacionalID, Descricao, "
                                                "CidadeID) VALUES (?, ?, ?, ?)"),
                                 piPermissao, true,
                                 {QVariant(qlonglong(id)), QVariant(qlonglong(ui::servicos().unidadeAtual())), nome,
                                  QVariant(qlonglong(plCidadeID))});
        },
        &chave);
    return r == kSqlExecutado ? chave : 0;
}

} // namespace pessoas
