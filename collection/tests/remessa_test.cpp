// The CNAB 400 remittance of banks 341 and 237 read field by field at the positions the banks
// publish, and read back into the slips it was written from; the checks that write nothing.
#include "collection/arquivo_remessa.h"
#include "collection/remessa.h"
#include "collection/tests/apoio_cobranca.h"
#include "common/globais.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/conexao_vigiada.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace cobranca;
using namespace cobranca::teste;

constexpr long kBradesco = 51;
constexpr long kContaBradesco = 2;
constexpr long kCarteira09 = 2;

// One slip as issued: what the file must carry of it.
struct SlipRemessa {
    long id;
    long pessoa;
    long carteiraID;
    const char* nosso;
    double valor;
    QDate vencimento;
    // Expected as the layout writes them, worked out by hand.
    const char* carteira;
    const char* digitoNosso;
    const char* valorCampo; // 13 digits
    const char* jurosDia;   // 13 digits
    const char* inscricao;  // "01" CPF, "02" CNPJ
    const char* documento;  // 14 digits
    const char* nome;
    const char* cep;
};

// Itaú (portfolio 175: fine 2 %, interest 0,033 % a day) and Bradesco (portfolio 09: 2,5 %
// and 0,05 %); a CNPJ and a CPF payer each, due dates on both sides of 22/02/2025.
const SlipRemessa kSlipsItau[] = {
    {601, kClienteEmpresa, kCarteira175, "00000007", 1234.56, QDate(2025, 3, 20), "175", "", "0000000123456",
     "0000000000041", "02", "11222333000181", "PADARIA SAO JORGE LTDA", "01001000"},
    {602, kClientePessoa, kCarteira175, "00000008", 89.90, QDate(2026, 1, 15), "175", "", "0000000008990",
     "0000000000003", "01", "00052998224725", "JOSE DA CONCEICAO", "74005010"},
};
const SlipRemessa kSlipsBradesco[] = {
    {603, kClienteEmpresa, kCarteira09, "00000000001", 500.00, QDate(2025, 4, 30), "009", "1", "0000000050000",
     "0000000000025", "02", "11222333000181", "PADARIA SAO JORGE LTDA", "01001000"},
    {604, kClientePessoa, kCarteira09, "00000000002", 80.00, QDate(2025, 2, 23), "009", "P", "0000000008000",
     "0000000000004", "01", "00052998224725", "JOSE DA CONCEICAO", "74005010"},
};

struct Campo {
    int ini, fim;
    QString valor;
};

QString campo(const QString& registro, int ini, int fim) { return registro.mid(ini - 1, fim - ini + 1); }

void conferir(const QString& registro, const QList<Campo>& campos, const std::string& onde)
{
    ASSERT_EQ(registro.size(), 400) << onde;
    for (const Campo& c : campos)
        EXPECT_EQ(campo(registro, c.ini, c.fim), c.valor) << onde << " posições " << c.ini << " a " << c.fim;
}

QString brancos(int n) { return QString(n, QLatin1Char(' ')); }
QString ddmmaa(const QDate& d) { return d.toString(QStringLiteral("ddMMyy")); }
QString seq(int n) { return QString::number(n).rightJustified(6, QLatin1Char('0')); }

class Remessa : public TesteCobranca {
protected:
    void SetUp() override
    {
        TesteCobranca::SetUp();
        gdtDataTrabalho = QDate(2025, 3, 10);
        sql("UPDATE Pessoa SET Nome = 'Comércio de Alimentos Goiânia Ltda', CpfCnpj = '11444777000161' WHERE "
            "PessoaID = 7");
        sql("UPDATE ContaMovimento SET ModeloRemessaID = 2 WHERE ContaMovimentoID = 1");
        sql("UPDATE Cidade SET EstadoID = (SELECT EstadoID FROM Estado WHERE UF = 'SP') WHERE CidadeID = 901");
        sql("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) VALUES (902, 'Goiânia', "
            "(SELECT EstadoID FROM Estado WHERE UF = 'GO'), 7)");
        sql("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (902, 'Setor Central', "
            "902, 7)");
        sql("INSERT INTO PessoaEndereco (UnidadeOperacionalID, PessoaEnderecoID, PessoaID, TipoEnderecoID, "
            "Logradouro, Numero, Cep, BairroID) VALUES (7, 2, 101, 3, 'Avenida Goiás', '1500', '74005010', 902)");
        schema::teste::inserirPessoa(conexao(), {.id = kBradesco, .nome = QStringLiteral("Banco Bradesco S.A.")});
        sql("UPDATE Pessoa SET Codigo = '237' WHERE PessoaID = 51");
        sql("INSERT INTO PessoaBanco (UnidadeOperacionalID, PessoaID) VALUES (7, 51)");
        sql("INSERT INTO ContaMovimento (ContaMovimentoID, UnidadeOperacionalID, PessoaID, Agencia, DigitoAgencia, "
            "Numero, DigitoConta, ContaInvestimento, Desativada, ModeloRemessaID, CdEmpresaBanco) VALUES (2, 7, 51, "
            "'3390', 1, '0066446', 8, 0, 0, 2, '79161')");
        sql("UPDATE CarteiraCobranca SET BancoID = 51, Exibir = 1, EspecieDocumento = 'DM', TaxaMulta = 2.5, "
            "TaxaJurosDia = 0.05 WHERE CarteiraCobrancaID = 2");
    }
    // The title with its slip recorded as the issue run records it.
    void emitido(const SlipRemessa& s)
    {
        titulo(s.id, s.pessoa, s.valor, s.vencimento);
        sql("UPDATE Lancamento SET CarteiraCobrancaID = ?, NossoNumero = ?, DataImpressao = '2025-03-01' WHERE "
            "LancamentoID = ?",
            {qlonglong(s.carteiraID), QString::fromLatin1(s.nosso), qlonglong(s.id)});
    }
    QStringList gerar(long conta, const QString& carteira, const QList<long>& titulos, comum::Resultado* r = nullptr)
    {
        PedidoRemessa p;
        p.contaID = conta;
        p.carteira = carteira;
        p.instrucao1 = QStringLiteral("09");
        p.instrucao2 = QStringLiteral("6");
        p.titulos = titulos;
        p.arquivo = pasta.filePath(QStringLiteral("COBREM.TXT"));
        p.substituir = gfIdentidadeArquivo(p.arquivo); // as the user agrees to replace it
        const comum::Resultado res = gfGravarRemessa(p, 1);
        if (r) *r = res;
        QFile f(p.arquivo);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray conteudo = f.readAll();
        EXPECT_TRUE(conteudo.endsWith("\r\n"));
        QStringList l = QString::fromLatin1(conteudo).split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }
    QTemporaryDir pasta;
};

// Each record at the positions of Itaú's CNAB 400 remittance; the fine in its record 2.
TEST_F(Remessa, ItauCampoACampo)
{
    for (const SlipRemessa& s : kSlipsItau) emitido(s);
    comum::Resultado r;
    const QStringList regs = gerar(kContaItau, QStringLiteral("175"), {601, 602}, &r);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_EQ(regs.size(), 6); // header, (1, 2) per slip, trailer
    conferir(regs[0],
             {{1, 1, "0"},
              {2, 2, "1"},
              {3, 9, "REMESSA"},
              {10, 11, "01"},
              {12, 26, "COBRANCA       "},
              {27, 30, "0057"},
              {31, 32, "00"},
              {33, 37, "12345"},
              {38, 38, "7"},
              {39, 46, brancos(8)},
              {47, 76, "COMERCIO DE ALIMENTOS GOIANIA "},
              {77, 79, "341"},
              {80, 94, "BANCO ITAU SA  "},
              {95, 100, "100325"},
              {101, 394, brancos(294)},
              {395, 400, seq(1)}},
             "header");
    for (int i = 0; i < 2; ++i) {
        const SlipRemessa& s = kSlipsItau[i];
        const QString& d = regs[1 + 2 * i];
        const std::string onde = "detalhe " + std::to_string(s.id);
        conferir(d,
                 {{1, 1, "1"},
                  {2, 3, "02"},
                  {4, 17, "11444777000161"},
                  {18, 21, "0057"},
                  {22, 23, "00"},
                  {24, 28, "12345"},
                  {29, 29, "7"},
                  {30, 33, brancos(4)},
                  {34, 37, "0000"},
                  {38, 62, QString::number(s.id).leftJustified(25)},
                  {63, 70, s.nosso},
                  {71, 83, QString(13, QLatin1Char('0'))},
                  {84, 86, s.carteira},
                  {87, 107, brancos(21)},
                  {108, 108, "I"},
                  {109, 110, "01"},
                  {111, 120, QString::number(s.id).leftJustified(10)},
                  {121, 126, ddmmaa(s.vencimento)},
                  {127, 139, s.valorCampo},
                  {140, 142, "341"},
                  {143, 147, "00000"},
                  {148, 149, "01"},
                  {150, 150, "N"},
                  {151, 156, "010325"},
                  {157, 158, "09"},
                  {159, 160, "06"},
                  {161, 173, s.jurosDia},
                  {174, 179, "000000"},
                  {180, 218, QString(39, QLatin1Char('0'))},
                  {219, 220, s.inscricao},
                  {221, 234, s.documento},
                  {235, 264, QString::fromLatin1(s.nome).leftJustified(30)},
                  {265, 274, brancos(10)},
                  {327, 334, s.cep},
                  {352, 381, brancos(30)},
                  {382, 385, brancos(4)},
                  {386, 393, "00000000"},
                  {394, 394, " "},
                  {395, 400, seq(2 + 2 * i)}},
                 onde);
        conferir(regs[2 + 2 * i],
                 {{1, 1, "2"},
                  {2, 2, "2"},
                  {3, 10, s.vencimento.addDays(1).toString(QStringLiteral("ddMMyyyy"))},
                  {11, 23, "0000000000200"},
                  {24, 394, brancos(371)},
                  {395, 400, seq(3 + 2 * i)}},
                 onde + " multa");
    }
    conferir(regs[1],
             {{275, 314, QStringLiteral("PRACA DA SE, 108 - LOJA 2").leftJustified(40)},
              {315, 326, QStringLiteral("SE").leftJustified(12)},
              {335, 349, QStringLiteral("SAO PAULO").leftJustified(15)},
              {350, 351, "SP"}},
             "endereço 601");
    conferir(regs[3],
             {{275, 314, QStringLiteral("AVENIDA GOIAS, 1500").leftJustified(40)},
              {315, 326, "SETOR CENTRA"},
              {335, 349, QStringLiteral("GOIANIA").leftJustified(15)},
              {350, 351, "GO"}},
             "endereço 602");
    conferir(regs[5], {{1, 1, "9"}, {2, 394, brancos(393)}, {395, 400, seq(6)}}, "trailer");
}

// Each record at the positions of Bradesco's CNAB 400 remittance, with the account's sequence.
TEST_F(Remessa, BradescoCampoACampoComNumeroDaRemessa)
{
    for (const SlipRemessa& s : kSlipsBradesco) emitido(s);
    sql("UPDATE ContaMovimento SET NumeroRemessa = 41 WHERE ContaMovimentoID = 2");
    comum::Resultado r;
    const QStringList regs = gerar(kContaBradesco, QStringLiteral("09"), {603, 604}, &r);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_EQ(regs.size(), 4);
    conferir(regs[0],
             {{1, 1, "0"},
              {2, 2, "1"},
              {3, 9, "REMESSA"},
              {10, 11, "01"},
              {12, 26, "COBRANCA       "},
              {27, 46, "00000000000000079161"},
              {47, 76, "COMERCIO DE ALIMENTOS GOIANIA "},
              {77, 79, "237"},
              {80, 94, "BRADESCO       "},
              {95, 100, "100325"},
              {101, 108, brancos(8)},
              {109, 110, "MX"},
              {111, 117, "0000042"},
              {118, 394, brancos(277)},
              {395, 400, seq(1)}},
             "header");
    for (int i = 0; i < 2; ++i) {
        const SlipRemessa& s = kSlipsBradesco[i];
        conferir(regs[1 + i],
                 {{1, 1, "1"},
                  {2, 20, QString(19, QLatin1Char('0'))},
                  {21, 37, "00090339000664468"},
                  {38, 62, QString::number(s.id).leftJustified(25)},
                  {63, 65, "000"},
                  {66, 66, "2"},
                  {67, 70, "0250"},
                  {71, 81, s.nosso},
                  {82, 82, s.digitoNosso},
                  {83, 92, QString(10, QLatin1Char('0'))},
                  {93, 93, "2"},
                  {94, 94, "N"},
                  {109, 110, "01"},
                  {111, 120, QString::number(s.id).leftJustified(10)},
                  {121, 126, ddmmaa(s.vencimento)},
                  {127, 139, s.valorCampo},
                  {140, 142, "000"},
                  {143, 147, "00000"},
                  {148, 149, "01"},
                  {150, 150, "N"},
                  {151, 156, "010325"},
                  {157, 158, "09"},
                  {159, 160, "06"},
                  {161, 173, s.jurosDia},
                  {174, 179, "000000"},
                  {180, 218, QString(39, QLatin1Char('0'))},
                  {219, 220, s.inscricao},
                  {221, 234, s.documento},
                  {235, 274, QString::fromLatin1(s.nome).leftJustified(40)},
                  {327, 334, s.cep},
                  {395, 400, seq(2 + i)}},
                 "detalhe " + std::to_string(s.id));
    }
    EXPECT_EQ(campo(regs[1], 275, 314), QStringLiteral("PRACA DA SE, 108 - LOJA 2 SE").leftJustified(40));
    conferir(regs[3], {{1, 1, "9"}, {2, 394, brancos(393)}, {395, 400, seq(4)}}, "trailer");
    // The number is the account's next; every title carries it.
    EXPECT_EQ(numero("SELECT NumeroRemessa FROM ContaMovimento WHERE ContaMovimentoID = 2"), 42);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE NumeroRemessa = 42 AND DataRemessa = '2025-03-10'"), 2);
}

// The detail records read back at the published positions give the slips they were written from.
TEST_F(Remessa, ArquivoLidoDeVoltaDaOsMesmosBoletos)
{
    const struct {
        long conta;
        const char* carteira;
        const SlipRemessa* slips;
        int nosso[2], carteiraPos[2], documento[2];
    } bancos[] = {
        {kContaItau, "175", kSlipsItau, {63, 70}, {84, 86}, {221, 234}},
        {kContaBradesco, "09", kSlipsBradesco, {71, 81}, {22, 24}, {221, 234}},
    };
    for (const auto& b : bancos) {
        for (int i = 0; i < 2; ++i) emitido(b.slips[i]);
        const QStringList regs = gerar(b.conta, QString::fromLatin1(b.carteira), {b.slips[0].id, b.slips[1].id});
        int lidos = 0;
        for (const QString& reg : regs) {
            if (!reg.startsWith(QLatin1Char('1'))) continue;
            ASSERT_LT(lidos, 2);
            const SlipRemessa& s = b.slips[lidos++];
            EXPECT_EQ(campo(reg, 38, 62).trimmed().toLong(), s.id);
            EXPECT_EQ(campo(reg, b.nosso[0], b.nosso[1]), s.nosso);
            EXPECT_EQ(campo(reg, b.carteiraPos[0], b.carteiraPos[1]).toInt(), QString::fromLatin1(s.carteira).toInt());
            const QDate venc = QDate::fromString(campo(reg, 121, 126), QStringLiteral("ddMMyy")).addYears(100);
            EXPECT_EQ(venc, s.vencimento);
            EXPECT_EQ(campo(reg, 127, 139).toLongLong(), qRound64(s.valor * 100));
            EXPECT_EQ(campo(reg, b.documento[0], b.documento[1]), s.documento);
        }
        EXPECT_EQ(lidos, 2);
    }
}

// Any title that cannot be registered names itself and nothing is written: no file, no number.
TEST_F(Remessa, TituloIncompletoNaoGravaNada)
{
    const struct {
        const char* caso;
        const char* preparar;
        const char* mensagem;
    } casos[] = {
        {"nosso número não emitido", "UPDATE Lancamento SET NossoNumero = NULL WHERE LancamentoID = 602",
         "Título 602 (José da Conceição): o Nosso Número não foi emitido."},
        {"CPF inválido", "UPDATE Pessoa SET CpfCnpj = '52998224726' WHERE PessoaID = 101",
         "Título 602 (José da Conceição): o CPF/CNPJ do sacado não é válido."},
        {"sem CEP", "UPDATE PessoaEndereco SET Cep = NULL WHERE PessoaID = 101",
         "Título 602 (José da Conceição): o endereço de cobrança do sacado está incompleto."},
        {"valor zero", "UPDATE Lancamento SET ValorOriginal = 0 WHERE LancamentoID = 602",
         "Título 602 (José da Conceição): o valor deve ser maior do que zero."},
        {"carteira de outro banco", "UPDATE Lancamento SET CarteiraCobrancaID = 2 WHERE LancamentoID = 602",
         "Título 602 (José da Conceição): a carteira \"09\" não é do banco 341."},
    };
    for (const auto& c : casos) {
        for (const SlipRemessa& s : kSlipsItau) emitido(s);
        sql(c.preparar);
        comum::Resultado r;
        EXPECT_TRUE(gerar(kContaItau, QStringLiteral("175"), {601, 602}, &r).isEmpty()) << c.caso;
        EXPECT_FALSE(r.ok) << c.caso;
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.caso;
        EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("COBREM.TXT")))) << c.caso;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE NumeroRemessa IS NOT NULL"), 0) << c.caso;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM ContaMovimento WHERE NumeroRemessa IS NOT NULL"), 0) << c.caso;
        sql("DELETE FROM Lancamento");
        sql("UPDATE Pessoa SET CpfCnpj = '52998224725' WHERE PessoaID = 101");
        sql("UPDATE PessoaEndereco SET Cep = '74005010' WHERE PessoaID = 101");
    }
}

// Banks without a layout, accounts without the CNAB 400 model or Bradesco's code are refused.
TEST_F(Remessa, ContaSemLeiauteRecusada)
{
    schema::teste::inserirPessoa(conexao(), {.id = 52, .nome = QStringLiteral("Caixa Econômica Federal")});
    sql("UPDATE Pessoa SET Codigo = '104' WHERE PessoaID = 52");
    sql("INSERT INTO ContaMovimento (ContaMovimentoID, UnidadeOperacionalID, PessoaID, Agencia, DigitoAgencia, "
        "Numero, DigitoConta, ContaInvestimento, Desativada, ModeloRemessaID) VALUES (3, 7, 52, '1234', 0, '55555', 1, "
        "0, 0, 2)");
    const struct {
        const char* preparar;
        long conta;
        const char* mensagem;
    } casos[] = {
        {"UPDATE Pessoa SET Codigo = '104' WHERE PessoaID = 52", 3,
         "O banco CAIXA ECONÔMICA FEDERAL não tem arquivo remessa: o sistema gera o arquivo dos "
         "bancos 341 e 237."},
        {"UPDATE ContaMovimento SET ModeloRemessaID = NULL WHERE ContaMovimentoID = 1", kContaItau,
         "A conta não tem modelo de arquivo remessa: escolha-o no cadastro da conta."},
        {"UPDATE ContaMovimento SET ModeloRemessaID = 1 WHERE ContaMovimentoID = 1", kContaItau,
         "O sistema não gera o modelo \"Padrão FEBRABAN 240 - Registrada\": escolha o modelo CNAB 400 no cadastro "
         "da conta."},
        {"UPDATE ContaMovimento SET CdEmpresaBanco = NULL WHERE ContaMovimentoID = 2", kContaBradesco,
         "A conta não tem o Código da Empresa no Banco."},
    };
    for (const auto& c : casos) {
        sql(c.preparar);
        EXPECT_EQ(gfConsistirContaRemessa(gfLerContaRemessa(c.conta)), QString::fromUtf8(c.mensagem));
    }
}

// A value a field cannot hold is refused naming the title (or the account) and the field, and
// nothing is written; the account's punctuation is read as the bank writes it, never cut.
TEST_F(Remessa, ValorQueNaoCabeNoCampoRecusado)
{
    const struct {
        const char* caso;
        long conta;
        const char* carteira;
        const char* preparar;
        const char* mensagem;
    } casos[] = {
        {"valor de 100 bilhões", kContaItau, "175",
         "UPDATE Lancamento SET ValorOriginal = 100000000000 WHERE LancamentoID = 601",
         "Título 601 (Padaria São Jorge Ltda): o campo \"Valor do Título\" não cabe no arquivo: \"10000000000000\" "
         "tem mais de 13 dígitos."},
        {"juros negativos", kContaItau, "175",
         "UPDATE CarteiraCobranca SET TaxaJurosDia = -1 WHERE CarteiraCobrancaID = 1",
         "Título 601 (Padaria São Jorge Ltda): o campo \"Juros ao Dia\" aceita só dígitos, sem sinal: \"-1235\"."},
        {"multa de 1.000 %", kContaBradesco, "09",
         "UPDATE CarteiraCobranca SET TaxaMulta = 1000 WHERE CarteiraCobrancaID = 2",
         "Título 603 (Padaria São Jorge Ltda): o campo \"Multa (%)\" não cabe no arquivo: \"100000\" tem mais de 4 "
         "dígitos."},
        {"agência com letras", kContaItau, "175",
         "UPDATE ContaMovimento SET Agencia = 'AB-1' WHERE ContaMovimentoID = 1",
         "Conta corrente: o campo \"Agência\" aceita só dígitos: \"AB-1\"."},
        {"conta longa", kContaItau, "175",
         "UPDATE ContaMovimento SET Numero = '12.345-6', DigitoConta = NULL WHERE ContaMovimentoID = 1", nullptr},
        {"conta longa demais", kContaItau, "175",
         "UPDATE ContaMovimento SET Numero = '1.234.567' WHERE ContaMovimentoID = 1",
         "Conta corrente: o campo \"Conta\" tem mais de 5 dígitos: \"1234567\"."},
        {"dígito da conta que não confere", kContaItau, "175",
         "UPDATE ContaMovimento SET Numero = '12.345-6' WHERE ContaMovimentoID = 1",
         "Conta corrente: o dígito \"6\" do campo \"Conta\" não confere com o \"Dígito da Conta\" \"7\"."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const SlipRemessa& s : kSlipsItau) emitido(s);
        for (const SlipRemessa& s : kSlipsBradesco) emitido(s);
        sql(c.preparar);
        const bool itau = c.conta == kContaItau;
        comum::Resultado r;
        const QStringList regs =
            gerar(c.conta, QString::fromLatin1(c.carteira), itau ? QList<long>{601, 602} : QList<long>{603, 604}, &r);
        if (!c.mensagem) {
            // "12.345-6": account 12345, digit 6, in the header and in each detail.
            ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
            ASSERT_EQ(regs.size(), 6);
            EXPECT_EQ(campo(regs[0], 33, 37), "12345");
            EXPECT_EQ(campo(regs[0], 38, 38), "6");
            EXPECT_EQ(campo(regs[1], 24, 28), "12345");
            EXPECT_EQ(campo(regs[1], 29, 29), "6");
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(regs.isEmpty());
            EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE NumeroRemessa IS NOT NULL"), 0);
            EXPECT_EQ(numero("SELECT COUNT(*) FROM ContaMovimento WHERE NumeroRemessa IS NOT NULL"), 0);
        }
        QFile::remove(pasta.filePath(QStringLiteral("COBREM.TXT")));
        sql("DELETE FROM Lancamento");
        sql("UPDATE ContaMovimento SET Agencia = '0057', Numero = '12345', DigitoConta = 7, NumeroRemessa = NULL "
            "WHERE ContaMovimentoID = 1");
        sql("UPDATE CarteiraCobranca SET TaxaJurosDia = 0.033 WHERE CarteiraCobrancaID = 1");
        sql("UPDATE CarteiraCobranca SET TaxaMulta = 2.5 WHERE CarteiraCobrancaID = 2");
    }
}

// A long street is shortened so that the number and the complement stay (Bradesco keeps the
// district in the same 40 characters when it fits), each record still 400 characters.
TEST_F(Remessa, EnderecoLongoEncurtaARuaNaoONumero)
{
    sql("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (903, 'Jardim Paulistano', "
        "901, 7)");
    sql("UPDATE PessoaEndereco SET Logradouro = 'Avenida Presidente Juscelino Kubitschek de Oliveira', Numero = "
        "'12345', Complemento = 'Bloco B', BairroID = 903 WHERE PessoaID = 100");
    sql("UPDATE PessoaEndereco SET Logradouro = 'Rua Doutor Antônio Bento de Souza e Castro', Numero = '1500', "
        "Complemento = NULL WHERE PessoaID = 101");
    for (const SlipRemessa& s : kSlipsItau) emitido(s);
    comum::Resultado r;
    QStringList regs = gerar(kContaItau, QStringLiteral("175"), {601, 602}, &r);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_EQ(regs.size(), 6);
    // Itaú: 275-314 street, number and complement; 315-326 district; 327-334 CEP; 335-349 city; 350-351 state.
    conferir(regs[1],
             {{275, 314, "AVENIDA PRESIDENTE JUSC, 12345 - BLOCO B"},
              {315, 326, "JARDIM PAULI"},
              {327, 334, "01001000"},
              {335, 349, QStringLiteral("SAO PAULO").leftJustified(15)},
              {350, 351, "SP"},
              {352, 381, brancos(30)}},
             "itaú 601");
    conferir(regs[3],
             {{275, 314, QStringLiteral("RUA DOUTOR ANTONIO BENTO DE SOUZA, 1500").leftJustified(40)},
              {315, 326, "SETOR CENTRA"},
              {327, 334, "74005010"}},
             "itaú 602");
    for (const QString& reg : regs) EXPECT_EQ(reg.size(), 400);

    QFile::remove(pasta.filePath(QStringLiteral("COBREM.TXT")));
    sql("UPDATE PessoaEndereco SET BairroID = 901 WHERE PessoaID = 101");
    for (const SlipRemessa& s : kSlipsBradesco) emitido(s);
    regs = gerar(kContaBradesco, QStringLiteral("09"), {603, 604}, &r);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_EQ(regs.size(), 4);
    // Bradesco: 275-314 the whole address; 315-326 first message; 327-331 CEP; 332-334 its suffix.
    conferir(regs[1],
             {{275, 314, "AVENIDA PRESIDENTE JUSC, 12345 - BLOCO B"},
              {315, 326, brancos(12)},
              {327, 331, "01001"},
              {332, 334, "000"}},
             "bradesco 603");
    conferir(regs[2],
             {{275, 314, QStringLiteral("RUA DOUTOR ANTONIO BENTO DE SOU, 1500 SE")},
              {327, 331, "74005"},
              {332, 334, "010"}},
             "bradesco 604");
    for (const QString& reg : regs) EXPECT_EQ(reg.size(), 400);
}

// Ten Bradesco slips of the payers, issued in portfolio 09 (nosso número 1 to 10).
class RemessaDuasEstacoes : public Remessa {
protected:
    void SetUp() override
    {
        Remessa::SetUp();
        for (int i = 0; i < 10; ++i) {
            const long id = 611 + i;
            titulo(id, i % 2 ? kClientePessoa : kClienteEmpresa, 100.0 + i, QDate(2025, 4, 1 + i));
            sql("UPDATE Lancamento SET CarteiraCobrancaID = 2, NossoNumero = ?, DataImpressao = '2025-03-01' WHERE "
                "LancamentoID = ?",
                {QString::number(i + 1).rightJustified(11, QLatin1Char('0')), qlonglong(id)});
        }
    }
    PedidoRemessa pedido(const QList<long>& titulos) const
    {
        PedidoRemessa p;
        p.contaID = kContaBradesco;
        p.carteira = QStringLiteral("09");
        p.instrucao1 = QStringLiteral("09");
        p.instrucao2 = QStringLiteral("00");
        p.titulos = titulos;
        p.arquivo = pasta.filePath(QStringLiteral("COBREM.TXT"));
        return p;
    }
    static QList<long> faixa(long de, int n)
    {
        QList<long> l;
        for (int i = 0; i < n; ++i) l << de + i;
        return l;
    }
    // Each file in the folder (pending ones too): its remittance number and its titles.
    QMap<QString, QPair<long, QList<long>>> arquivos() const
    {
        QMap<QString, QPair<long, QList<long>>> m;
        const QDir d(pasta.path());
        for (const QString& nome : d.entryList(QDir::Files | QDir::Hidden)) {
            QFile f(d.filePath(nome));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            const QStringList regs = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
            QPair<long, QList<long>> a{campo(regs.value(0), 111, 117).toLong(), {}};
            for (const QString& r : regs)
                if (r.startsWith(QLatin1Char('1'))) a.second << campo(r, 38, 62).trimmed().toLong();
            m.insert(nome, a);
        }
        return m;
    }
    QList<long> marcados(long remessa)
    {
        QList<long> l;
        for (long id : faixa(611, 10))
            if (numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND NumeroRemessa = ?",
                       {qlonglong(id), qlonglong(remessa)}))
                l << id;
        return l;
    }
    // The other workstation's whole export, run on its own connection just before ours begins
    // its transaction: both checked the titles and the file before either wrote.
    void outraEstacaoAntesDaNossaTransacao(schema::teste::VigiaDaConexao& vigia, const PedidoRemessa& dela,
                                           comum::Resultado& resultado)
    {
        pedidoDela = dela;
        vigia->antesDaTransacao = [this, &resultado] {
            if (std::exchange(outraJaGravou, true)) return;
            std::unique_ptr<db::Conexao> nossa = std::exchange(goConexao, base().abrirOutraConexao());
            resultado = gfGravarRemessa(pedidoDela, 1);
            goConexao->fechar();
            goConexao = std::move(nossa);
        };
    }
    PedidoRemessa pedidoDela;
    bool outraJaGravou = false;
};

// The same ten slips at once: the one that claims them first sends them; the other finds each
// claimed inside its transaction, leaves it out and, with none left, writes nothing.
TEST_F(RemessaDuasEstacoes, OsMesmosTitulosVaoNumaSoRemessa)
{
    const PedidoRemessa nosso = pedido(faixa(611, 10));
    comum::Resultado dela;
    QList<long> deixados;
    comum::Resultado r;
    {
        schema::teste::VigiaDaConexao vigia;
        outraEstacaoAntesDaNossaTransacao(vigia, nosso, dela);
        r = gfGravarRemessa(nosso, 1, &deixados);
    }
    ASSERT_TRUE(dela.ok) << dela.mensagem.toStdString();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "Os títulos 611, 612, 613, 614, 615, 616, 617, 618, 619, 620 já foram enviados ao banco em "
                          "outra remessa: nenhum arquivo foi gerado.");
    const auto a = arquivos();
    ASSERT_EQ(a.keys(), QStringList{"COBREM.TXT"});
    EXPECT_EQ(a["COBREM.TXT"].first, 1);
    EXPECT_EQ(a["COBREM.TXT"].second, faixa(611, 10));
    EXPECT_EQ(marcados(1), faixa(611, 10));
    EXPECT_EQ(numero("SELECT NumeroRemessa FROM ContaMovimento WHERE ContaMovimentoID = 2"), 1);

    // Some of ours claimed by the other: the rest go, and the screen is told which stayed out.
    sql("UPDATE Lancamento SET NumeroRemessa = NULL WHERE LancamentoID IN (612, 613)");
    QFile::remove(pasta.filePath(QStringLiteral("COBREM.TXT")));
    r = gfGravarRemessa(pedido({611, 612, 613}), 1, &deixados);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(deixados, (QList<long>{611}));
    EXPECT_TRUE(r.mensagem.endsWith("Os títulos 611 já foram enviados em outra remessa e ficaram fora do arquivo."))
        << r.mensagem.toStdString();
    EXPECT_EQ(arquivos()["COBREM.TXT"].second, (QList<long>{612, 613}));

    // Sent again on the user's yes: taken only while it still carries the remittance seen then.
    PedidoRemessa denovo = pedido({612});
    denovo.reenviar = {{612L, 1L}};
    r = gfGravarRemessa(denovo, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "Os títulos 612 já foram enviados ao banco em outra remessa: nenhum arquivo foi gerado.");
    denovo.reenviar = {{612L, 2L}};
    ASSERT_TRUE(gfGravarRemessa(denovo, 1).ok);
    EXPECT_EQ(marcados(3), (QList<long>{612}));
    EXPECT_EQ(arquivos()["COBREM-0000003.TXT"].second, (QList<long>{612}));
}

// Five and five different slips to the same file name: the second file never replaces the
// first, so every title marked sent is in the file of its remittance.
TEST_F(RemessaDuasEstacoes, ArquivoDaOutraEstacaoNaoESubstituido)
{
    comum::Resultado dela;
    comum::Resultado r;
    {
        schema::teste::VigiaDaConexao vigia;
        outraEstacaoAntesDaNossaTransacao(vigia, pedido(faixa(611, 5)), dela);
        r = gfGravarRemessa(pedido(faixa(616, 5)), 1);
    }
    ASSERT_TRUE(dela.ok) << dela.mensagem.toStdString();
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const QString segundo = pasta.filePath(QStringLiteral("COBREM-0000002.TXT"));
    EXPECT_TRUE(
        r.mensagem.startsWith(QStringLiteral("Arquivo remessa %1 gerado com 5 título(s), remessa nº 2.").arg(segundo)))
        << r.mensagem.toStdString();
    const auto a = arquivos();
    ASSERT_EQ(a.keys(), (QStringList{"COBREM-0000002.TXT", "COBREM.TXT"}));
    for (const auto& [remessa, titulos] : a) EXPECT_EQ(marcados(remessa), titulos) << remessa;
    EXPECT_EQ(a["COBREM.TXT"].first, 1);
    EXPECT_EQ(a["COBREM-0000002.TXT"].first, 2);
    // The file holds payers' CPF/CNPJ and addresses: its owner alone reads it.
    for (const QString& nome : a.keys()) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pasta.filePath(nome)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << nome.toStdString();
    }
}

// A failure at any statement of the save leaves neither a marked title nor a file.
TEST_F(RemessaDuasEstacoes, FalhaEmCadaComandoNaoDeixaNada)
{
    const PedidoRemessa p = pedido({611, 612});
    for (int n = 1; n <= 3; ++n) { // the account's number, then each title
        SCOPED_TRACE(n);
        comum::Resultado r;
        {
            schema::teste::VigiaDaConexao falha;
            falha->falharNoEnesimo(n);
            roteiro().esperarMensagemContendo(QStringLiteral("falha simulada"));
            r = gfGravarRemessa(p, 1);
        }
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(arquivos().isEmpty());
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE NumeroRemessa IS NOT NULL"), 0);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM ContaMovimento WHERE NumeroRemessa IS NOT NULL"), 0);
    }
    for (const char* consulta : {"SELECT NumeroRemessa FROM ContaMovimento", "SELECT NumeroRemessa FROM Lancamento"}) {
        SCOPED_TRACE(consulta);
        comum::Resultado r;
        {
            schema::teste::VigiaDaConexao falha;
            falha->falharNaConsulta = QString::fromLatin1(consulta);
            r = gfGravarRemessa(p, 1);
        }
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(arquivos().isEmpty());
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE NumeroRemessa IS NOT NULL"), 0);
    }
    ASSERT_TRUE(gfGravarRemessa(p, 1).ok);
    EXPECT_EQ(arquivos().keys(), QStringList{"COBREM.TXT"});
}

// A crash after the commit leaves the file under its pending name: the next export to the folder
// gives it its name. One before the commit leaves a pending file of titles never marked: it goes.
TEST_F(RemessaDuasEstacoes, ArquivoPendenteConcluidoPelaProximaExportacao)
{
    const QString arquivo = pasta.filePath(QStringLiteral("COBREM.TXT"));
    ASSERT_TRUE(gfGravarRemessa(pedido(faixa(611, 3)), 1).ok);
    ASSERT_TRUE(QFile::rename(arquivo, gfNomePendenteRemessa(arquivo, kContaBradesco, 1)));
    // And a pending remittance 2 whose transaction never committed.
    ASSERT_TRUE(QFile::copy(gfNomePendenteRemessa(arquivo, kContaBradesco, 1),
                            gfNomePendenteRemessa(arquivo, kContaBradesco, 2)));

    const comum::Resultado r = gfGravarRemessa(pedido(faixa(614, 2)), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.startsWith(
        QStringLiteral("O arquivo da remessa nº 1, que não tinha sido concluído, foi gravado em %1.").arg(arquivo)))
        << r.mensagem.toStdString();
    const auto a = arquivos();
    ASSERT_EQ(a.keys(), (QStringList{"COBREM-0000002.TXT", "COBREM.TXT"}));
    EXPECT_EQ(a["COBREM.TXT"].second, faixa(611, 3));
    EXPECT_EQ(a["COBREM-0000002.TXT"].second, faixa(614, 2));
    EXPECT_EQ(marcados(1), faixa(611, 3));
    EXPECT_EQ(marcados(2), faixa(614, 2));
}

// Where the other workstation's process dies, as kill -9 ends it.
enum class Morte { Nenhuma, NaReivindicacao, NoFsync, DepoisDoCommit };

// The other workstation in a process of its own, with its own connection to the database file.
// With `avisar` it writes a byte there once its pending file is written, inside its transaction,
// and then waits `esperaMs` before the file's fsync (a slow disk or network share).
class RemessaDoisProcessos : public RemessaDuasEstacoes {
protected:
    PedidoRemessa pedidoEm(const QTemporaryDir& d, const QList<long>& titulos) const
    {
        PedidoRemessa p = pedido(titulos);
        p.arquivo = d.filePath(QStringLiteral("COBREM.TXT"));
        return p;
    }
    static int exportarNoFilho(const schema::teste::BaseDadosTeste& base, const PedidoRemessa& p, Morte morte,
                               int avisar, int esperaMs)
    {
        int prompts = 0;
        ui::DialogosRoteiro seam([&](const QString&) { ++prompts; });
        ui::definirDialogos(&seam);
        try {
            goConexao = base.abrirOutraConexao();
            schema::teste::VigiaDaConexao vigia;
            int transacoes = 0;
            vigia->antesDaTransacao = [&] {
                if (++transacoes == 2 && morte == Morte::DepoisDoCommit) std::raise(SIGKILL);
            };
            vigia->antes = [&](const QString& sql, db::Conexao&) {
                if (morte == Morte::NaReivindicacao && sql.contains(QLatin1String("INSERT INTO LogSistema")))
                    std::raise(SIGKILL);
            };
            gfDefinirGanchoFsyncRemessa([&] {
                if (morte == Morte::NoFsync) std::raise(SIGKILL);
                const char c = 1;
                if (avisar >= 0 && ::write(avisar, &c, 1) != 1) std::_Exit(92);
                if (esperaMs > 0) ::usleep(useconds_t(esperaMs) * 1000);
            });
            const comum::Resultado r = gfGravarRemessa(p, 1);
            return r.ok && prompts == 0 ? 0 : 1;
        } catch (...) {
            return 91;
        }
    }
    pid_t outroProcesso(const PedidoRemessa& p, Morte morte, int avisar = -1, int esperaMs = 0)
    {
        goConexao->fechar();
        goConexao.reset();
        const pid_t filho = ::fork();
        if (filho == 0) std::_Exit(exportarNoFilho(base(), p, morte, avisar, esperaMs));
        base().reabrirConexao();
        return filho;
    }
    // 0 for a child that answered success; -1 for one killed.
    static int fim(pid_t filho)
    {
        int estado = 0;
        if (::waitpid(filho, &estado, 0) != filho) return 99;
        return WIFSIGNALED(estado) ? -1 : WEXITSTATUS(estado);
    }
    // No pending file stays, no title is in two files, and a title is marked sent with a number
    // exactly when a file of that number holds it.
    void conferirUmArquivoPorTitulo(const QList<const QTemporaryDir*>& pastas)
    {
        QMap<long, QList<long>> porRemessa;
        QList<long> todos;
        for (const QTemporaryDir* d : pastas) {
            const QDir dir(d->path());
            EXPECT_TRUE(dir.entryList({QStringLiteral(".*.pendente")}, QDir::Files | QDir::Hidden).isEmpty());
            for (const QString& nome : dir.entryList(QDir::Files)) {
                if (nome.endsWith(QLatin1String(".reenviada"))) continue;
                QFile f(dir.filePath(nome));
                EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                const QStringList regs = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
                const long n = campo(regs.value(0), 111, 117).toLong();
                for (const QString& r : regs)
                    if (r.startsWith(QLatin1Char('1'))) {
                        porRemessa[n] << campo(r, 38, 62).trimmed().toLong();
                        todos << porRemessa[n].last();
                    }
            }
        }
        for (auto it = porRemessa.begin(); it != porRemessa.end(); ++it) {
            std::sort(it->begin(), it->end());
            EXPECT_EQ(marcados(it.key()), *it) << "remessa " << it.key();
        }
        const long marcadosAoTodo = numero("SELECT COUNT(*) FROM Lancamento WHERE NumeroRemessa IS NOT NULL");
        EXPECT_EQ(marcadosAoTodo, todos.size());
        EXPECT_EQ(QSet<long>(todos.begin(), todos.end()).size(), todos.size());
    }
    QTemporaryDir outraPasta;
};

// Two workstations export at once, the other one's disk slow on its pending file: whether in one
// folder or in two, with the same titles or with different ones, every title marked sent is in
// one published file and each answer says what happened.
TEST_F(RemessaDoisProcessos, ExportacoesSimultaneasComDiscoLento)
{
    const struct {
        const char* caso;
        bool mesmaPasta;
        bool mesmosTitulos;
    } casos[] = {
        {"mesma pasta, mesmos títulos", true, true},
        {"mesma pasta, títulos diferentes", true, false},
        {"pastas diferentes, mesmos títulos", false, true},
        {"pastas diferentes, títulos diferentes", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir x, y;
        const QTemporaryDir& nossa = c.mesmaPasta ? x : y;
        int canal[2];
        ASSERT_EQ(::pipe(canal), 0);
        const pid_t filho =
            outroProcesso(pedidoEm(x, c.mesmosTitulos ? faixa(611, 10) : faixa(611, 5)), Morte::Nenhuma, canal[1], 300);
        ::close(canal[1]);
        char byte = 0;
        ASSERT_EQ(::read(canal[0], &byte, 1), 1); // its pending file is written, its transaction open
        ::close(canal[0]);
        const comum::Resultado r =
            gfGravarRemessa(pedidoEm(nossa, c.mesmosTitulos ? faixa(611, 10) : faixa(616, 5)), 1);
        EXPECT_EQ(fim(filho), 0);
        if (c.mesmosTitulos) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral("já foram enviados ao banco em outra remessa: nenhum "
                                                           "arquivo foi gerado.")))
                << r.mensagem.toStdString();
        } else {
            EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        }
        conferirUmArquivoPorTitulo({&x, &y});
        EXPECT_EQ(marcados(1), c.mesmosTitulos ? faixa(611, 10) : faixa(611, 5));
        sql("UPDATE Lancamento SET NumeroRemessa = NULL, DataRemessa = NULL");
        sql("UPDATE ContaMovimento SET NumeroRemessa = NULL");
    }
}

// The other workstation killed at each step of its export: the next export to the folder leaves
// every title either marked and in its file (published now, and said so) or unmarked and in none.
TEST_F(RemessaDoisProcessos, MortaEmCadaPassoAProximaExportacaoConclui)
{
    const struct {
        const char* caso;
        Morte morte;
        bool gravada;
    } casos[] = {
        {"na reivindicação dos títulos", Morte::NaReivindicacao, false},
        {"no fsync do arquivo pendente", Morte::NoFsync, false},
        {"depois do commit, antes de publicar", Morte::DepoisDoCommit, true},
        {"depois de publicar", Morte::Nenhuma, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir x;
        const pid_t filho = outroProcesso(pedidoEm(x, faixa(611, 5)), c.morte);
        EXPECT_EQ(fim(filho), c.morte == Morte::Nenhuma ? 0 : -1);
        QStringList avisos;
        const comum::Resultado r = gfGravarRemessa(pedidoEm(x, faixa(616, 5)), 1, nullptr, &avisos);
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        const QString publicado = QStringLiteral("O arquivo da remessa nº 1, que não tinha sido concluído, foi gravado "
                                                 "em %1.")
                                      .arg(x.filePath(QStringLiteral("COBREM.TXT")));
        EXPECT_EQ(avisos, c.morte == Morte::DepoisDoCommit ? QStringList{publicado} : QStringList{});
        EXPECT_TRUE(r.mensagem.startsWith(avisos.join(QLatin1Char(' ')))) << r.mensagem.toStdString();
        conferirUmArquivoPorTitulo({&x});
        EXPECT_EQ(marcados(1), c.gravada ? faixa(611, 5) : faixa(616, 5));
        sql("UPDATE Lancamento SET NumeroRemessa = NULL, DataRemessa = NULL");
        sql("UPDATE ContaMovimento SET NumeroRemessa = NULL");
    }
}

// A pending file left in one folder by an export killed before its commit is never confirmed by
// the marks of the same titles sent later from another folder under the same number.
TEST_F(RemessaDoisProcessos, PendenteNaoConfirmadoPelaRemessaDeOutraPasta)
{
    EXPECT_EQ(fim(outroProcesso(pedidoEm(pasta, faixa(611, 5)), Morte::NoFsync)), -1);
    ASSERT_TRUE(gfGravarRemessa(pedidoEm(outraPasta, faixa(611, 5)), 1).ok);
    EXPECT_EQ(marcados(1), faixa(611, 5));

    QStringList avisos;
    const comum::Resultado r = gfGravarRemessa(pedido(faixa(616, 5)), 1, nullptr, &avisos);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
    const auto a = arquivos();
    ASSERT_EQ(a.keys(), QStringList{"COBREM.TXT"});
    EXPECT_EQ(a["COBREM.TXT"].first, 2);
    EXPECT_EQ(a["COBREM.TXT"].second, faixa(616, 5));
    conferirUmArquivoPorTitulo({&pasta, &outraPasta});
}

// A committed pending file whose titles went again in another remittance before anyone published
// it is set aside under a name that says so, and the answer names what stays to be sent.
TEST_F(RemessaDoisProcessos, PendenteDeTitulosReenviadosFicaSeparado)
{
    EXPECT_EQ(fim(outroProcesso(pedidoEm(pasta, faixa(611, 5)), Morte::DepoisDoCommit)), -1);
    PedidoRemessa denovo = pedidoEm(outraPasta, faixa(611, 3));
    denovo.reenviar = gfTitulosJaEnviados(denovo.titulos);
    ASSERT_TRUE(gfGravarRemessa(denovo, 1).ok);
    EXPECT_EQ(marcados(2), faixa(611, 3));

    QStringList avisos;
    const comum::Resultado r = gfGravarRemessa(pedido(faixa(616, 5)), 1, nullptr, &avisos);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const QString separado = pasta.filePath(QStringLiteral("COBREM-0000001.TXT.reenviada"));
    EXPECT_EQ(avisos, QStringList{QStringLiteral(
                                      "O arquivo da remessa nº 1, que não tinha sido concluído, não foi enviado: os "
                                      "títulos 611, 612, 613 foram enviados ao banco em outra remessa depois dele. Ele "
                                      "foi separado em %1. Os títulos 614, 615 só estavam nele: envie-os novamente.")
                                      .arg(separado)});
    const auto a = arquivos();
    ASSERT_EQ(a.keys(), (QStringList{"COBREM-0000001.TXT.reenviada", "COBREM.TXT"}));
    EXPECT_EQ(a["COBREM-0000001.TXT.reenviada"].second, faixa(611, 5));
    EXPECT_EQ(a["COBREM.TXT"].first, 3);
    EXPECT_EQ(a["COBREM.TXT"].second, faixa(616, 5));
}

TEST(TextoCnab, MaiusculasSemAcentos)
{
    EXPECT_EQ(gfTextoCnab(QStringLiteral("Conceição, Goiânia - São Paulo; Ñandú ª")),
              QStringLiteral("CONCEICAO, GOIANIA - SAO PAULO; NANDU A"));
    EXPECT_EQ(gfTextoCnab(QStringLiteral("Rua «Já» nº 5")), QStringLiteral("RUA  JA  NO 5"));
}

} // namespace
