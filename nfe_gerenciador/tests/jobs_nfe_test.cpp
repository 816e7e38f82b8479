// The transmission and consultation rules with a scripted stand-in for the service.
#include "common/email.h"
#include "common/globais.h"
#include "nfe_gerenciador/consulta_nfe.h"
#include "nfe_gerenciador/danfe_nfe.h"
#include "nfe_gerenciador/transmissao_nfe.h"
#include "nfe_gerenciador/tests/base_nfe.h"
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/servico.h"
#include "platform/nfe/servico/teste/ambiente_teste.h"

using namespace nfegerenciador;
using namespace nfegerenciador::teste;

namespace {

// Runs msTransmitir, msConsultar and the receipt, mail and attachment helpers against canned
// answers, and checks what reaches the NotaFiscal row, the results and the service. A test fills
// the answer members of ServicoRoteiro, calls a function for the note that JobsNFe::SetUp seeds,
// then reads the row through nota and the calls through chamadas. An answer stays in force until a
// test replaces it, except emails, a queue consumed from the front. The row and chamadas keep
// their content for a whole test, so loops over cases reset whatever their assertions depend on.
class ServicoRoteiro : public sefaz::Servico {
public:
    QString NFeAutorizacao(const QString& lote) override
    {
        return registrar(QStringLiteral("NFeAutorizacao ") + lote, autorizacao);
    }
    QString NFeRetAutorizacao(const QString& r) override
    {
        return registrar(QStringLiteral("NFeRetAutorizacao ") + r, retorno);
    }
    QString NfeConsulta(const QString& k) override { return registrar(QStringLiteral("NfeConsulta ") + k, consulta); }
    QString DistribuicaoNFe(const QString& k) override
    {
        return registrar(QStringLiteral("DistribuicaoNFe ") + k, distribuicao);
    }
    // Records both paths and the third argument; the last one is dropped, so no test can assert on
    // it. Rendering succeeds every time and creates no PDF.
    bool NFeDanfe(const QString& d, const QString& p, int m, int) override
    {
        registrar(QStringLiteral("NFeDanfe %1 %2 %3").arg(d, p).arg(m), QString());
        return true;
    }
    QString NfeStatusServico() override { return registrar(QStringLiteral("NfeStatusServico"), QString()); }
    QString EnviaEmail(const QString& d, const QString&, const QString&, const QString& a) override
    {
        // Only the recipient and the attachment list are recorded. An empty queue answers OK, so
        // tests that don't care about mail failures leave emails alone.
        return registrar(QStringLiteral("EnviaEmail ") + d + u' ' + a,
                         emails.isEmpty() ? QStringLiteral("OK") : emails.takeFirst());
    }

    QString autorizacao, retorno, consulta, distribuicao = QStringLiteral("D");
    QStringList emails;
    QStringList chamadas;

private:
    // Every override goes through here, so chamadas holds the calls of all methods in one list, in
    // the order they were made.
    QString registrar(const QString& chamada, const QString& resposta)
    {
        chamadas << chamada;
        return resposta;
    }
};

class JobsNFe : public BaseNFe {
protected:
    void SetUp() override
    {
        BaseNFe::SetUp();
        prepararUnidade(conexao(), 7, QStringLiteral("11222333000181"));
        inserirCliente(conexao(), klCliente, QStringLiteral("Comércio Goiânia Ltda"),
                       QStringLiteral("cliente@goiania.com.br"));
        inserirVenda(conexao(), 100, 7, QDate(2024, 5, 10), 15);
        // The last argument is the starting SituacaoID: a test that changes nothing still reads
        // 17.
        inserirNota(conexao(), 100, 7, QStringLiteral("000001"), kChave, 17);
        sefaz::teste::gravarArquivo(arquivoLote(QStringLiteral("1")), "<enviNFe/>");
        // This is a global, set again before each test so that none depends on a date left by
        // another. It falls in the same month as the sale, ten days later.
        gdtDataTrabalho = QDate(2024, 5, 20);
    }
    // The column name is pasted into the SQL text, so pass a literal column name and not a value.
    // A NULL column compares equal to an empty string in the tests.
    QString nota(const char* coluna)
    {
        return texto(QStringLiteral("SELECT %1 FROM NotaFiscal WHERE TransacaoID = 100").arg(QLatin1String(coluna)));
    }
    // Describes the same note that SetUp inserts, with the date as dd/MM/yyyy text. Key,
    // transaction and number must stay in step with SetUp, or the consultation and nota would look
    // at different notes.
    DadosConsulta dados() const
    {
        DadosConsulta d;
        d.chave = kChave;
        d.recibo = QStringLiteral("351000000000001");
        d.transacaoId = 100;
        d.serie = QStringLiteral("1");
        d.numero = QStringLiteral("000001");
        d.dataEmissao = QStringLiteral("10/05/2024");
        d.cliente = QStringLiteral("COMÉRCIO GOIÂNIA LTDA");
        return d;
    }
    static inline const QString kChave = QStringLiteral("35240511222333000181550010000000011000004568");
    ServicoRoteiro servico;
};

} // namespace

TEST_F(JobsNFe, ReciboSoComOsDigitosDepoisDoQuartoCaractere)
{
    // The first four characters are skipped, so the status code 103 does not end up in front of
    // the receipt digits.
    EXPECT_EQ(reciboDaResposta(QStringLiteral("103 - Lote recebido com sucesso. Recibo: 351000000000123")),
              QStringLiteral("351000000000123"));
    // The leading 9999 is dropped, then the digits are picked out from between the letters: a1b2c3
    // gives 123.
    EXPECT_EQ(reciboDaResposta(QStringLiteral("9999a1b2c3")), QStringLiteral("123"));
    // Twenty digits follow the text, and only the first fifteen are kept.
    EXPECT_EQ(reciboDaResposta(QStringLiteral("103 sucesso 12345678901234567890")), QStringLiteral("123456789012345"));
}

TEST_F(JobsNFe, LoteRecusadoGuardaARespostaEDenegacaoVai21)
{
    // The refusal appears twice on purpose of state: the row is not reset between cases, so the
    // second pass sends a note already at 20, and the denial also starts from 20.
    const struct {
        const char* resposta;
        const char* situacao;
    } casos[] = {{"225 - Rejeição: Falha no Schema XML", "20"},
                 {"225 - Rejeição: Falha no Schema XML", "20"},
                 {"301 - Denegação de uso: Uso Denegado: Irregularidade fiscal do emitente", "21"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        servico.autorizacao = QString::fromUtf8(c.resposta);
        const ResultadoTransmissao r = msTransmitir(servico, 100, QStringLiteral("000001"), 1);
        EXPECT_TRUE(r.vermelho);
        EXPECT_EQ(nota("SituacaoID"), QLatin1String(c.situacao));
        EXPECT_EQ(nota("RetornoSefaz"), QString::fromUtf8(c.resposta));
        // The processing half stays empty because a refused batch gives no receipt to ask about.
        EXPECT_EQ(r.resposta,
                  QStringLiteral("Envio: ") + QString::fromUtf8(c.resposta) + QStringLiteral("\nProcessamento: "));
    }
    EXPECT_EQ(servico.chamadas.size(), 3) << "no receipt is asked after a refused batch";
}

TEST_F(JobsNFe, ProcessamentoRejeitadoOuDenegadoGuardaOMotivo)
{
    // A refusal in the processing answer leaves "validated": the row keeps the reason.
    struct Caso {
        const char* retorno;
        const char* situacao;
    };
    const Caso casos[] = {{"215 - Rejeição: Falha no schema XML", "20"},
                          {"302 - Denegação de uso: Uso Denegado: Irregularidade fiscal do destinatário", "21"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.retorno);
        // Both cases expect the same Protocolo, so without clearing it the second could pass on
        // the value written by the first.
        executar(QStringLiteral(
            "UPDATE NotaFiscal SET SituacaoID = 17, Protocolo = NULL, RetornoSefaz = NULL WHERE TransacaoID = 100"));
        // The receipt in this text is followed through the whole path: it becomes the argument of
        // NFeRetAutorizacao and is then stored in Protocolo, even though the note is refused.
        servico.autorizacao = QStringLiteral("103 - Lote recebido com sucesso. Recibo: 351000000000009");
        servico.retorno = QString::fromUtf8(c.retorno);
        const ResultadoTransmissao r = msTransmitir(servico, 100, QStringLiteral("1"), 1);
        EXPECT_TRUE(r.vermelho);
        EXPECT_EQ(servico.chamadas.last(), QStringLiteral("NFeRetAutorizacao 351000000000009"));
        EXPECT_EQ(nota("SituacaoID"), QLatin1String(c.situacao));
        EXPECT_EQ(nota("RetornoSefaz"), QString::fromUtf8(c.retorno));
        EXPECT_EQ(nota("Protocolo"), QStringLiteral("351000000000009"));
        EXPECT_FALSE(r.consultaProcessamento);
    }
}

TEST_F(JobsNFe, DocumentoDiretoNaPastaProcNFeEEncontrado)
{
    // The status text has 30 characters and is padded to 71, so the date label starts at index 71.
    servico.consulta = QStringLiteral("100 - Autorizado o uso da NF-e").leftJustified(71)
                       + QStringLiteral("Data/Hora: 20/05/2024 10:00:00 Prot: 135240000000001");
    // The file lies directly in procNFe, not in the 202405 month folder that the next test uses.
    const QString direto = arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/arquivos/procNFe"),
                                                   kChave + QStringLiteral("-procNFe.xml"));
    sefaz::teste::gravarArquivo(direto, "<nfeProc><protNFe><infProt><dhRecbto>2024-05-20T10:00:00-03:00</dhRecbto>"
                                        "<nProt>135240000000001</nProt></infProt></protNFe></nfeProc>");
    // With automatic mail off, the last step ends in erro[4] while the four before it are ok.
    executar(QStringLiteral("UPDATE Pessoa SET EmailNFeAutomatico = 0 WHERE PessoaID = 7"));
    const ResultadoConsulta r = msConsultar(servico, dados(), 1);
    EXPECT_EQ(nota("SituacaoID"), QStringLiteral("19"));
    EXPECT_EQ(nota("ChaveSefaz"), QStringLiteral("135240000000001"));
    EXPECT_EQ(nota("DataAutorizacao").left(10), QStringLiteral("2024-05-20"));
    EXPECT_TRUE(servico.chamadas.contains(
        QStringLiteral("NFeDanfe %1 %2 2").arg(direto, arquivoPdf(QStringLiteral("1"), QStringLiteral("000001")))));
    EXPECT_TRUE(r.ok[0] && r.ok[1] && r.ok[2] && r.ok[3] && r.erro[4]);
}

// An authorisation is recorded with its protocol and date: from the authorised document,
// else from the answer where the state puts them; without them the row stays transmitted.
TEST_F(JobsNFe, AutorizadaSoComProtocoloEData)
{
    const QString autorizado = QStringLiteral("100 - Autorizado o uso da NF-e").leftJustified(71);
    const QString noMes =
        arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/arquivos/procNFe/202405"),
                                kChave + QStringLiteral("-procNFe.xml"));
    struct Caso {
        const char* nome;
        QString resposta;
        const char* documento; // nullptr: no file
        const char *situacao, *protocolo, *data;
    };
    const Caso casos[] = {
        {"sem arquivo, protocolo na resposta",
         autorizado + QStringLiteral("Data/Hora: 20/05/2024 10:00:00 Prot: 135240000000077"), nullptr, "19",
         "135240000000077", "2024-05-20"},
        {"sem arquivo nem protocolo na resposta", autorizado, nullptr, "18", "", ""},
        {"arquivo sem o protocolo", autorizado, "<nfeProc><NFe/></nfeProc>", "18", "", ""},
        {"arquivo com o protocolo", autorizado,
         "<nfeProc><protNFe><infProt><dhRecbto>2024-05-21T09:15:00-03:00</dhRecbto><nProt>135240000000078</nProt>"
         "</infProt></protNFe></nfeProc>",
         "19", "135240000000078", "2024-05-21"},
    };
    // The mail account is complete and automatic mail is on, so a case without mail can only owe
    // that to its document or registration.
    executar(QStringLiteral("UPDATE Pessoa SET EmailNFeAutomatico = 1, NFeSMTP = 'smtp.goiania.com.br', "
                            "NFeEmail = 'nfe@goiania.com.br', NFeSenha = ? WHERE PessoaID = 7"),
             {gfSelarSenhaEmail(QStringLiteral("s"))});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executar(QStringLiteral("UPDATE NotaFiscal SET SituacaoID = 18, ChaveSefaz = NULL, DataAutorizacao = NULL, "
                                "RetornoSefaz = NULL WHERE TransacaoID = 100"));
        // Removed before every case, so that a document written earlier cannot supply a protocol
        // to a case that expects none.
        QFile::remove(noMes);
        if (c.documento) sefaz::teste::gravarArquivo(noMes, c.documento);
        servico.consulta = c.resposta;
        servico.chamadas.clear();
        const ResultadoConsulta r = msConsultar(servico, dados(), 1);
        EXPECT_EQ(nota("SituacaoID"), QLatin1String(c.situacao));
        EXPECT_EQ(nota("ChaveSefaz"), QLatin1String(c.protocolo));
        // The date in the document case is 21 May, one day after the working date, which shows
        // that it was read from the file.
        EXPECT_EQ(nota("DataAutorizacao").left(10), QLatin1String(c.data));
        // The longest answer here has 71 + 52 = 123 characters, so the limit of 150 cuts nothing
        // in these cases.
        EXPECT_EQ(nota("RetornoSefaz"), c.resposta.left(150));
        const bool registrada = QLatin1String(c.situacao) == QLatin1String("19");
        EXPECT_EQ(r.ok[0], registrada);
        EXPECT_EQ(r.vermelho, !registrada);
        // No DANFE and no mail of a document that is not there.
        EXPECT_EQ(servico.chamadas.filter(QStringLiteral("NFeDanfe")).size(), c.documento && registrada ? 1 : 0);
        // Two mails go out per registered document, one to the customer and one to the issuer's
        // own address. The first case is registered from the answer alone and sends none.
        EXPECT_EQ(servico.chamadas.filter(QStringLiteral("EnviaEmail")).size(), c.documento && registrada ? 2 : 0);
        if (!registrada) {
            EXPECT_TRUE(r.resposta.endsWith(QStringLiteral("nem na resposta: a NFe não foi registrada como "
                                                           "autorizada. Consulte-a novamente.")))
                << r.resposta.toStdString();
        }
    }
}

TEST_F(JobsNFe, EmailSoDaCertoQuandoOClienteRecebeEAnexaOsArquivos)
{
    executar(QStringLiteral("UPDATE Pessoa SET NFeSMTP = 'smtp.goiania.com.br', NFeEmail = 'nfe@goiania.com.br', "
                            "NFeSenha = ? WHERE PessoaID = 7"),
             {gfSelarSenhaEmail(QStringLiteral("s"))});
    const QString doc = QStringLiteral("/nfe/doc.xml"), pdf = QStringLiteral("/nfe/doc.pdf");
    // The first call takes "Caixa cheia" for the customer, returns false and stops before the
    // issuer's copy. The second call takes the remaining OK for the customer, and the copy gets
    // the default OK of the empty queue.
    servico.emails = {QStringLiteral("Caixa cheia"), QStringLiteral("OK")};
    EXPECT_FALSE(mfEnviarEmailNFe(servico, dados(), QStringLiteral("P"), doc, pdf));
    EXPECT_EQ(servico.chamadas,
              QStringList({QStringLiteral("EnviaEmail cliente@goiania.com.br /nfe/doc.xml;/nfe/doc.pdf")}));
    servico.chamadas.clear();
    EXPECT_TRUE(mfEnviarEmailNFe(servico, dados(), QStringLiteral("P"), doc, pdf));
    EXPECT_EQ(servico.chamadas.size(), 2);
    EXPECT_EQ(servico.chamadas[1], QStringLiteral("EnviaEmail nfe@goiania.com.br /nfe/doc.xml;/nfe/doc.pdf"));
}

TEST_F(JobsNFe, AnexosDoEnvioDaDanfe)
{
    ArquivosNFe a;
    a.documento = QStringLiteral("d.xml");
    EXPECT_EQ(anexosEmail(a, QStringLiteral("p.pdf"), true), QStringLiteral("d.xml;p.pdf"));
    EXPECT_EQ(anexosEmail(a, QStringLiteral("p.pdf"), false), QStringLiteral("d.xml"));
    a.cancelamento = QStringLiteral("c.xml");
    // Once there is a cancellation document it takes the place of the PDF, even with the flag set
    // to true.
    EXPECT_EQ(anexosEmail(a, QStringLiteral("p.pdf"), true), QStringLiteral("d.xml;c.xml"));
    // A key containing a path step finds no document, and the result comes back with an empty
    // documento.
    EXPECT_TRUE(localizarArquivosNFe(QStringLiteral("../x"), QStringLiteral("10/05/2024"), QStringLiteral("1"),
                                     QStringLiteral("1"))
                    .documento.isEmpty());
}

TEST_F(JobsNFe, SemDireitoDeGravarNadaEConsultado)
{
    // The third argument is the right to write, 1 in the other tests. With 0 the refusal comes
    // before any service call, and the row stays at its seeded status.
    const ResultadoConsulta r = msConsultar(servico, dados(), 0);
    EXPECT_EQ(r.recusa.mensagem, QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    EXPECT_EQ(r.recusa.caixa, comum::Caixa::Aviso);
    EXPECT_TRUE(servico.chamadas.isEmpty());
    EXPECT_TRUE(r.resposta.isEmpty());
    EXPECT_EQ(nota("SituacaoID"), QStringLiteral("17"));
}
