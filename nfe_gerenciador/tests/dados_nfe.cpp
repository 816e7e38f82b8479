/*
 * Writes the rows that the NF-e tests start from, through the connection each function receives.
 * Rows that several calls share, such as a city, a district or the nature of operation, are
 * inserted when absent; the unit's address, settings, sales and invoices are plain inserts, so
 * their ids must be new. Ids are derived from the arguments, which lets a test predict them. A
 * sale comes before its invoice, whose row carries the transaction's number.
 */
#include "nfe_gerenciador/tests/dados_nfe.h"

#include "platform/db/conexao.h"
#include "schema/fixture/exemplos_teste.h"

namespace nfegerenciador::teste {

// Builds the chain city, district, address from the top down, since each row names the id of the
// one before. With estado 1 the city is 101 and the district 1010; unit 7 then gets address 1007.
void prepararUnidade(db::Conexao& c, long unidade, const QString& cnpj, long estado)
{
    // Unit 7 is not inserted, so its Pessoa row must already exist; otherwise the update below
    // would match nothing.
    if (unidade != 7) schema::teste::inserirPessoa(c, {.id = unidade, .nome = QStringLiteral("Filial Goiânia")});
    c.executar(QStringLiteral("UPDATE Pessoa SET CpfCnpj = ?, IeRg = '111.222.333-444' WHERE PessoaID = ?"),
               {cnpj, qlonglong(unidade)});
    // Two units in the same state get the same city and district, which is why both inserts below
    // check for an existing row.
    const qlonglong cidade = 100 + estado;
    c.executar(QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) "
                              "SELECT ?, 'São Paulo', ?, 7 WHERE NOT EXISTS (SELECT 1 FROM Cidade WHERE CidadeID = ?)"),
               {cidade, qlonglong(estado), cidade});
    c.executar(QStringLiteral("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) "
                              "SELECT ?, 'Centro', ?, 7 WHERE NOT EXISTS (SELECT 1 FROM Bairro WHERE BairroID = ?)"),
               {cidade * 10, cidade, cidade * 10});
    // The address has no such check: a second call for the same unit would repeat its id. Unit -2
    // gets 998.
    c.executar(QStringLiteral("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, "
                              "BairroID, UnidadeOperacionalID) VALUES (?, ?, 2, 'Rua São João', ?, 7)"),
               {qlonglong(1000 + unidade), qlonglong(unidade), cidade * 10});
}

// The bound values follow the order of the question marks: unit, certificate, ten addresses,
// series. A column added or moved in the list needs the same change in the values. Unit 7 gets
// certificate SERIE-7, and endereco "x" gives "x/status", "x/recepcao" and so on.
void inserirConfiguracao(db::Conexao& c, long unidade, long serieNFID, const QString& endereco)
{
    c.executar(QStringLiteral(
                   "INSERT INTO ConfiguracaoNFe (UnidadeOperacionalID, Ambiente, NumeroCertificado, TipoEmissao, "
                   "FormatoDANFE, AtivaTrace, LogoTipoNFe, LogoTipoCCe, NFeStatusServico, NFeRecepcao, NFeRetRecepcao, "
                   "NFeCancelamento, NFeInutilizacao, NFeConsultaProtocolo, NFeRecepcaoEvento, NfeAutorizacao, "
                   "NfeRetAutorizacao, NFeManifestacao, SerieNFID, EmailPadraoEnvio, EmailEndereco, EmailSMTP, "
                   "EmailPortaSMTP, EmailServidorConexaoSSL, EmailServidorProxy, EmailProxyPorta, EmailProxyusuario, "
                   "DANFEDesconto, DANFECanhoto, DadosAdFonte, FusoHorario) VALUES (?, 2, ?, 1, 1, 0, 'logo.jpg', "
                   "'cce.jpg', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 'nfe@goiania.com.br', 'smtp.goiania.com.br', 587, "
                   "1, NULL, 0, NULL, 1, 1, NULL, 3)"),
               {qlonglong(unidade), QStringLiteral("SERIE-") + QString::number(unidade), endereco + QStringLiteral("/status"),
                endereco + QStringLiteral("/recepcao"), endereco + QStringLiteral("/retrecepcao"),
                endereco + QStringLiteral("/cancelamento"), endereco + QStringLiteral("/inutilizacao"),
                endereco + QStringLiteral("/consulta"), endereco + QStringLiteral("/evento"),
                endereco + QStringLiteral("/autorizacao"), endereco + QStringLiteral("/retautorizacao"),
                endereco + QStringLiteral("/manifestacao"), qlonglong(serieNFID)});
}

// An empty e-mail is stored as NULL, not as an empty text. The CNPJ is the same for whichever
// customer is inserted, so a lookup by it identifies one only while a single customer exists.
void inserirCliente(db::Conexao& c, long pessoa, const QString& nome, const QString& email)
{
    schema::teste::inserirPessoa(c, {.id = pessoa,
                                     .nome = nome,
                                     .cpfCnpj = QStringLiteral("33000167000101"),
                                     .email = email.isEmpty() ? QVariant() : QVariant(email)});
}

// The nature of operation 900 is created on the first sale and reused by later ones, before the
// transaction that refers to it.
void inserirVenda(db::Conexao& c, long transacao, long unidade, const QDate& data, double total, long serieNFID,
                  long pessoa)
{
    c.executar(QStringLiteral("INSERT INTO Natureza (NaturezaID, Codigo, Descricao, SensoID, UnidadeOperacionalID) "
                              "SELECT 900, '5102', 'Venda de mercadoria', 2, 7 WHERE NOT EXISTS "
                              "(SELECT 1 FROM Natureza WHERE NaturezaID = 900)"));
    schema::teste::inserirTransacao(c, {.id = transacao,
                                        .unidade = unidade,
                                        .tipoTransacao = 1,
                                        .senso = 2,
                                        .data = data,
                                        .natureza = 900,
                                        .pessoa = qlonglong(pessoa),
                                        .modeloNF = 55,
                                        .notaFiscalTerceiro = 0,
                                        .serieNF = qlonglong(serieNFID),
                                        .valorTotal = total});
}

// The transaction id doubles as the invoice id, so a transaction can receive one invoice through
// here. An empty chave or recibo becomes NULL, and recibo goes to the Protocolo column. The number
// stays text, which keeps leading zeros as in 000321.
void inserirNota(db::Conexao& c, long transacao, long unidade, const QString& numero, const QString& chave,
                 long situacao, const QString& recibo)
{
    c.executar(QStringLiteral("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID, "
                              "ChaveNFe, SituacaoID, Protocolo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {qlonglong(transacao), qlonglong(transacao), numero, qlonglong(unidade),
                chave.isEmpty() ? QVariant() : QVariant(chave), qlonglong(situacao),
                recibo.isEmpty() ? QVariant() : QVariant(recibo)});
}

} // namespace nfegerenciador::teste
