#pragma once
// What the NF-e tests share: the NF-e environment of one test (program folder with
// its NF-e tree, the user's settings store, the clock, the issuer, the service on
// the test certificate) and a small builder of fixture transactions in SQL, with
// the line taxes computed by the tax routines.
#include "nfe/coleta.h"
#include "nfe/geracao.h"
#include "platform/nfe/servico_nfe.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

namespace nfe::teste {

// Fixed for every test: 15/03/2024 10:20:30 in Brasília (-03:00), the working date that day.
QDateTime momentoTeste();

class AmbienteNFe {
public:
    // goConexao must be open.
    AmbienteNFe();
    ~AmbienteNFe();
    AmbienteNFe(const AmbienteNFe&) = delete;
    AmbienteNFe& operator=(const AmbienteNFe&) = delete;

    QString pasta(const QString& relativo = {}) const;
    void gravarRegistro(const QString& nome, const QString& valor, const QString& chave = QStringLiteral("nfe"));
    QString arquivoNFe(const QString& chave) const;
    QString arquivoAssinado(const QString& chave) const;

    nfeservice::ConfiguracaoServico configuracao;
    // Every document the run's schema validation accepted, checked against the
    // authority's rules as well: what each broke. A test of a deliberately wrong
    // document turns the check off.
    QStringList violacoesRegras;
    bool conferirRegras = true;
    // The numeric code cNF the runs draw (fixed so that the golden files hold).
    static constexpr long kCodigoNumerico = 40312345;

private:
    QTemporaryDir programa_;
    QTemporaryDir usuario_;
    QByteArray xdgAnterior_;
    QString pastaAnterior_;
};

// A party: natural person (1) or legal person (2).
struct Parte {
    QString nome = {};
    int tipoPessoa = 2;
    QString cpfCnpj = {};
    QString ie = {};
    QString email = {};
    QString suframa = {};
    bool estrangeiro = false;
    QString codigoEstrangeiro = {};
    QString nomeFantasia = {};
};

struct Cabecalho {
    long pessoa = 0;
    long natureza = 0;
    long bairro = 0; // the recipient's address on the transaction
    QString logradouro = QStringLiteral("Avenida Goiás");
    QString numero = QStringLiteral("200");
    QString complemento;
    QString cep = QStringLiteral("74000000");
    QString telefone = QStringLiteral("32224444");
    bool consumidorFinal = false;
    long tipoTransacao = 1;
    long senso = 2;
    QVariantMap colunas; // any other Transacao column
};

struct Linha {
    long produto = 0;
    long natureza = 0;
    double quantidade = 1;
    double valorUnitario = 100;
    QString situacao = QStringLiteral("000"); // origin and CST/CSOSN
    double aliquotaICMS = 18;
    double aliquotaIPI = 0;
    double margemST = 0;
    int tributacaoIPI = 53;
    int tributacaoPIS = 7, tributacaoCOFINS = 7;
    double aliquotaPIS = 0, aliquotaCOFINS = 0;
    double aliquotaSN = 0; // Simples Nacional credit rate
    long estadoDIFAL = 0;  // the destination state of an interstate sale to a final consumer
    QVariantMap colunas;   // any other TransacaoProduto column, set last
};

struct AdicaoTeste {
    QString numero, fabricante;
    double desconto = 0;
};

class CenarioNFe {
public:
    // The head office as issuer: Empresa de São Paulo, CNPJ 12345678000195, in São Paulo.
    CenarioNFe();

    long bairroSaoPaulo() const { return bairroSaoPaulo_; }
    long bairroGoiania() const { return bairroGoiania_; }
    long bairroExterior() const { return bairroExterior_; }
    long classeFiscal() const { return classe_; }

    long local(const QString& bairro, const QString& cidade, long estadoID, long ibge, const QString& ddd);
    long pessoa(const Parte& p, long bairro = 0);
    long natureza(const QString& codigo, const QString& abreviacao);
    long produto(const QString& codigo, const QString& descricao, const QString& ean = {}, long classe = -1);
    long transacao(const Cabecalho& c);
    // The line's ICMS, IPI and ST through gfCalcularImpostosProduto, PIS and COFINS at
    // the rates given, DIFAL through gfCalcularDIFAL; then the header totals.
    long linha(long transacao, const Linha& l);
    void totalizar(long transacao);
    long titulo(long transacao, const QDate& vencimento, double valor);
    long declaracao(long transacao, long linha, const QString& numero, const QList<AdicaoTeste>& adicoes);

    // A row of any table; the key is the table's highest plus one.
    static long inserir(const QString& tabela, const QString& chave, const QVariantMap& colunas);
    static void executar(const QString& sql, const QVariantList& p = {});

private:
    long bairroSaoPaulo_ = 0, bairroGoiania_ = 0, bairroExterior_ = 0, classe_ = 0, unidade_ = 0;
};

// The generation window's data for a transaction, as the hub fills it.
DadosGeracao dadosGeracao(long transacaoID, long numero = 123);

} // namespace nfe::teste

namespace nfe::teste {

// What the run showed, as the generation window would have shown it.
class ObservadorGravado : public ObservadorGeracao {
public:
    void mostrarPasso(int passo, bool sucesso) override { passos << (sucesso ? passo : -passo); }
    void definirRetorno(const QString& texto) override
    {
        retorno = texto;
        vermelho = false;
    }
    void acrescentarRetorno(const QString& texto, bool emVermelho) override
    {
        retorno += texto;
        vermelho = emVermelho;
    }
    void definirChave(const QString& digitos) override { chave = digitos; }
    // Recorded, and shown through the dialog seam as the window shows it.
    void mostrarErro(const QString& texto) override;

    QList<int> passos; // +n success picture of step n, -n failure picture
    QString retorno;
    bool vermelho = false;
    QString chave;
    QStringList erros;
};

} // namespace nfe::teste

#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"

#include <memory>

namespace nfe::teste {

// The core tests' fixture: the test database, the main-window double, the NF-e
// environment and the issuer.
class TesteNFe : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override;
    void TearDown() override;

    long numero(const QString& sql, const QVariantList& p = {});
    QString texto(const QString& sql, const QVariantList& p = {});
    QByteArray ler(const QString& arquivo) const;

    ui::teste::JanelaPrincipalTeste janela;
    std::unique_ptr<AmbienteNFe> ambiente;
    std::unique_ptr<CenarioNFe> cenario;
};

} // namespace nfe::teste

#include "schema/fixture/conexao_vigiada.h"

namespace nfe::teste {

// goConexao with the first statement that contains trecho refused as the database
// would refuse it (a failure in the middle of the run's writes), while this lives.
class FalhaNaGravacao {
public:
    explicit FalhaNaGravacao(const QString& trecho);
    FalhaNaGravacao(const FalhaNaGravacao&) = delete;
    FalhaNaGravacao& operator=(const FalhaNaGravacao&) = delete;

private:
    schema::teste::VigiaDaConexao vigia_;
};

} // namespace nfe::teste
