/*
 * Seeds a test database with a bank, its account, a slip portfolio and two payers, then wraps that
 * in a fixture the collection tests derive from. Before each test the fixture opens the base data,
 * points the UI services at its own test window and inserts the shared rows; afterwards it
 * withdraws the window before the database goes. Tests add their own receivables on top and read
 * results back through the small query helpers, which all go through the fixture's one connection.
 */
#pragma once
// A head office issuing slips at Itaú (341, portfolio 175, agency 0057, account 12345-7)
// to two payers in São Paulo, one of them a company.
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include <QDate>

namespace cobranca::teste {

// These ids are typed again as plain numbers inside the SQL texts below (50 for the bank, 100 for
// the company with an address), so a changed constant needs the same change in those statements.
inline constexpr long kItau = 50;
inline constexpr long kContaItau = 1;
inline constexpr long kCarteira175 = 1;
inline constexpr long kClienteEmpresa = 100; // Padaria São Jorge Ltda, CNPJ 11.222.333/0001-81
inline constexpr long kClientePessoa = 101;  // José da Conceição, CPF 529.982.247-25

// The texts carry accented letters such as 'Até' and 'Sé', so they are read as UTF-8.
inline void executarCobranca(db::Conexao& c, const char* comando) { c.executar(QString::fromUtf8(comando)); }

// The bank, its account, portfolio 175 completed and the two payers (one with a billing address).
inline void prepararCobranca(db::Conexao& c)
{
    schema::teste::inserirPessoa(c, {.id = kItau,
                                     .nome = QStringLiteral("Itaú Unibanco S.A."),
                                     .codigo = QStringLiteral("341"),
                                     .classes = {7}});
    executarCobranca(c, "INSERT INTO PessoaBanco (UnidadeOperacionalID, PessoaID) VALUES (7, 50)");
    executarCobranca(
        c, "INSERT INTO ContaMovimento (ContaMovimentoID, UnidadeOperacionalID, PessoaID, Agencia, DigitoAgencia, "
           "Numero, DigitoConta, ContaInvestimento, Desativada) VALUES (1, 7, 50, '0057', 0, '12345', 7, 0, 0)");
    // This is an update, so portfolio 1 has to come from the base data; without that row the
    // statement would change nothing and the tests would run on an incomplete portfolio.
    executarCobranca(
        c, "UPDATE CarteiraCobranca SET BancoID = 50, Exibir = 1, LocalPagamento = 'Até o vencimento, pagável em "
           "qualquer banco', EspecieDocumento = 'DM', DiasRecebimento = 5, TaxaMulta = 2, TaxaJurosDia = 0.033, "
           "Observacao1 = 'Não aceitar pagamento em cheque.' WHERE CarteiraCobrancaID = 1");
    schema::teste::inserirPessoa(c, {.id = kClienteEmpresa,
                                     .nome = QStringLiteral("Padaria São Jorge Ltda"),
                                     .cpfCnpj = QStringLiteral("11222333000181")});
    schema::teste::inserirPessoa(c, {.id = kClientePessoa,
                                     .nome = QStringLiteral("José da Conceição"),
                                     .tipoPessoa = 1,
                                     .cpfCnpj = QStringLiteral("52998224725")});
    // City, district and address go in from parent to child, because each row names the one before
    // it: district 901 points to city 901, and the address to district 901.
    executarCobranca(
        c, "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) VALUES (901, 'São Paulo', 1, 7)");
    executarCobranca(
        c, "INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (901, 'Sé', 901, 7)");
    executarCobranca(
        c, "INSERT INTO PessoaEndereco (UnidadeOperacionalID, PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, "
           "Numero, Complemento, Cep, BairroID) VALUES (7, 1, 100, 3, 'Praça da Sé', '108', 'Loja 2', '01001000', "
           "901)");
}

// An open receivable of the unit to be collected by bank slip.
inline void inserirTituloBoleto(db::Conexao& c, long id, long pessoa, double valor, const QDate& vencimento,
                                long unidade = 7)
{
    // The bound values follow the order of the question marks: id, unit, payer, amount, due date.
    // Ids are cast to qlonglong because QVariant has no constructor for long and the call would be
    // ambiguous.
    c.executar(QStringLiteral("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, "
                              "SensoLancamentoID, SituacaoID, TipoLancamentoID, PessoaID, ValorOriginal, "
                              "DataVencimento, DataEmissao, NumeroParcela) VALUES (?, ?, 1, 1, 5, 3, ?, ?, ?, "
                              "'2025-03-01', 1)"),
               {qlonglong(id), qlonglong(unidade), qlonglong(pessoa), valor, vencimento.toString(Qt::ISODate)});
}

class TesteCobranca : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        // The base class runs first because prepararCobranca needs its open connection.
        TesteComBaseDados::SetUp();
        ui::definirServicos(&janela);
        prepararCobranca(conexao());
    }
    void TearDown() override
    {
        // The services hold a pointer to a member of this fixture, so it is cleared while the
        // window still exists.
        ui::definirServicos(nullptr);
        TesteComBaseDados::TearDown();
    }
    void sql(const char* comando, const QVariantList& p = {}) { conexao().executar(QString::fromUtf8(comando), p); }
    long numero(const char* consulta, const QVariantList& p = {})
    {
        return schema::teste::numero(conexao(), QString::fromUtf8(consulta), p);
    }
    QString texto(const char* consulta, const QVariantList& p = {})
    {
        return schema::teste::texto(conexao(), QString::fromUtf8(consulta), p);
    }
    void titulo(long id, long pessoa, double valor, const QDate& vencimento, long unidade = 7)
    {
        inserirTituloBoleto(conexao(), id, pessoa, valor, vencimento, unidade);
    }

    ui::teste::JanelaPrincipalTeste janela;
};

} // namespace cobranca::teste
