/*
 * Drives the transmission of correction letters for an NF-e through msTransmitirCCe, against a
 * test authority or a canned answer, and checks the returned result, the NotaFiscalCCe rows and
 * the requests that reached the authority. A test normally takes an authorised sale from
 * vendaAutorizada, builds the request with pedido and sends it through one of the service doubles.
 * The sequence number links the cases: a row holds it before the service is called, the protocol
 * completes that row after acceptance, and a refusal or a failure before sending gives the number
 * back. The connection, clock, dialogs and current unit are shared state, so the fixture sets them
 * up and a test that changes the process must restore it.
 */
#include "common/globais.h"
#include "common/relogio.h"
#include "nfe_gerenciador/cancelamento_nfe.h"
#include "nfe_gerenciador/cce_nfe.h"
#include "nfe/texto_xml.h"
#include "nfe_gerenciador/tests/base_nfe.h"
#include "platform/db/conexao.h"
#include "platform/db/erro.h"
#include "platform/nfe/servico/cliente.h"
#include "platform/nfe/servico/procnfe.h"
#include "platform/nfe/servico/teste/ambiente_teste.h"
#include "platform/nfe/servico/teste/assinatura_teste.h"
#include "platform/nfe/servico/xml_documento.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/conexao_vigiada.h"

#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <ctime>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace nfegerenciador;
using namespace nfegerenciador::teste;

namespace {

// Holds the characters the request cannot carry as typed: accents, an en dash and curly quotes.
// The tests compare the sent and stored text with its plain form.
const QString kCorrecao = QStringLiteral("Endereço de entrega: Rua São João, 120 – Goiânia “fundos”");

// The real component, with the mail and the PDF kept instead of sent.
class ServicoGravado : public sefaz::ClienteSefaz {
public:
    using ClienteSefaz::ClienteSefaz;
    // Notes whether a transaction is open at the moment of the call, then lets the real component
    // do the work, so the event file and the authority's answer are genuine.
    QString GeraCCe(const QString& chave, const QString& seq, const QString& tipo, const QString& dh,
                    const QString& correcao) override
    {
        transacaoAbertaNaChamada = goConexao->emTransacao();
        return ClienteSefaz::GeraCCe(chave, seq, tipo, dh, correcao);
    }
    // The list keeps the argument order, and the tests index it: 0 recipient, 1 subject, 2 body, 3
    // attachments. The "OK" answer is what makes the caller mark the mail step as done.
    QString EnviaEmail(const QString& destino, const QString& assunto, const QString& corpo,
                       const QString& anexos) override
    {
        emails << QStringList{destino, assunto, corpo, anexos};
        return QStringLiteral("OK");
    }
    // Reports success without writing a PDF. The print step therefore ends as Ok while no file
    // exists, which is how the mail test can see the PDF left out of the attachments.
    bool ImpressaoCCe(const QString& evento, const QString& pdf, int modo) override
    {
        impressoes << QStringList{evento, pdf, QString::number(modo)};
        return true;
    }
    // Starts as true so that a test expecting false also fails when GeraCCe was never reached.
    bool transacaoAbertaNaChamada = true;
    QList<QStringList> emails, impressoes;
};

// One answer for every letter.
class ServicoFixo : public ServicoGravado {
public:
    // The real GeraCCe is bypassed, so nothing reaches the authority and no event file is written,
    // even when the canned answer is an acceptance. Callers then have only the answer's text to
    // work from.
    ServicoFixo(QString resposta, const sefaz::ConfiguracaoServico& c)
        : ServicoGravado(c, sefaz::RepositorioCertificados()), resposta_(std::move(resposta))
    {}
    QString GeraCCe(const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
        ++chamadas;
        return resposta_;
    }
    // Lets a test prove that a letter was refused before the service was called: the count stays
    // 0.
    int chamadas = 0;

private:
    QString resposta_;
};

// Registers every letter, slowly enough that a second workstation reads the sequence meanwhile.
class ServicoLento : public ServicoFixo {
public:
    using ServicoFixo::ServicoFixo;
    QString GeraCCe(const QString& chave, const QString& seq, const QString& tipo, const QString& dh,
                    const QString& correcao) override
    {
        QThread::msleep(300);
        return ServicoFixo::GeraCCe(chave, seq, tipo, dh, correcao);
    }
};

// Keeps the scripted dialogs and the test authority alive for the whole test and gives the cases
// one shared starting point: unit 7 as the current unit, one customer with an email address, and
// no letters recorded.
class CartaCorrecao : public BaseNFe {
protected:
    void SetUp() override
    {
        // The base comes first because the steps below use its connection and its settings store,
        // into which the authority writes its configuration.
        BaseNFe::SetUp();
        ui::definirDialogos(&roteiro);
        janela.unidade = 7;
        ambiente = std::make_unique<sefaz::teste::AmbienteAutoridade>();
        ambiente->gravarRegistro(registro());
        prepararUnidade(conexao(), 7, QStringLiteral("11222333000181"));
        inserirCliente(conexao(), klCliente, QStringLiteral("Comércio Goiânia Ltda"),
                       QStringLiteral("compras@goiania.com.br"));
    }
    void TearDown() override
    {
        // A null date-time withdraws the clock a test may have pinned, so the fixed moment does
        // not carry over into the next test.
        gfDefinirRelogio(QDateTime());
        ambiente.reset();
        ui::definirDialogos(nullptr);
        BaseNFe::TearDown();
    }
    // An authorised sale dated in June, whose NF-e (and so its procNFe) is of May.
    QString vendaAutorizada(long transacao, long numero, long unidade = 7)
    {
        sefaz::teste::DadosNFe d;
        d.numero = numero;
        const QString chave = ambiente->prepararNFe(d);
        // The protocol is padded to 15 digits: number 512 gives 135240000 followed by 000512. The
        // authority must know the NF-e as authorised before a letter for it can be registered.
        ambiente->autoridade().registrarAutorizada(chave,
                                                   QStringLiteral("135240000%1").arg(numero, 6, 10, QLatin1Char('0')));
        // The procNFe file must exist on disk, because the folder of the event file is taken from
        // the NF-e and not from the sale. The sale below is dated 3 June on purpose, so that the
        // two months differ.
        sefaz::gravarProcNFe(chave, ambiente->nfeAssinada(d), "<protNFe versao=\"3.10\"/>");
        inserirVenda(conexao(), transacao, unidade, QDate(2024, 6, 3), 200);
        inserirNota(conexao(), transacao, unidade, QString::number(numero).rightJustified(6, u'0'), chave, 19);
        return chave;
    }
    // Builds the request as the window would hand it over. The number must be the padded form that
    // vendaAutorizada stores, "000512" for 512. The event date and time are only what the screen
    // shows: the letter itself is dated by the clock, converted to the zone in fuso.
    PedidoCCe pedido(long transacao, const QString& chave, const QString& numero)
    {
        PedidoCCe p;
        p.transacaoId = transacao;
        p.numero = numero;
        p.chave = chave;
        p.serie = QStringLiteral("1");
        p.destinatario = QStringLiteral("COMÉRCIO GOIÂNIA LTDA");
        p.dataTransacao = QDate(2024, 6, 3);
        p.dataEvento = QDate(2014, 10, 20);
        p.horaEvento = QStringLiteral("10:15:00");
        p.fuso = QStringLiteral("-02:00");
        p.correcao = kCorrecao;
        p.tela = QStringLiteral("Transmissão  [Carta de Correção Eletrônica]");
        return p;
    }
    std::unique_ptr<ServicoGravado> servico()
    {
        auto s = std::make_unique<ServicoGravado>(ambiente->configuracao(), sefaz::RepositorioCertificados());
        s->definirEspera(3, 0);
        return s;
    }
    // Text that is not a number, such as the marker for a missing row, counts as 0.
    int contar(const QString& sql) { return texto(sql).toInt(); }
    // Two workstations transmit a letter for the NF-e at once; the exit codes of both.
    std::vector<int> duasEstacoesAoMesmoTempo(const PedidoCCe& p)
    {
        const sefaz::ConfiguracaoServico configuracao = ambiente->configuracao();
        // An open database connection must not be carried across fork, since parent and children
        // would then work on the same descriptors. It is closed here, each child opens its own,
        // and the parent reconnects once both have ended.
        goConexao->fechar();
        goConexao.reset();
        // The pipe is a starting gate. The children block in read, and when the parent closes its
        // writing end below they both get end of file and go on together, which makes the overlap
        // likely.
        int canal[2];
        EXPECT_EQ(pipe(canal), 0);
        pid_t filhos[2];
        for (pid_t& f : filhos) {
            f = fork();
            if (f == 0) {
                // Without this the child would hold a writing end itself, its read would never see
                // end of file, and the parent would wait for it forever.
                close(canal[1]);
                char c;
                if (read(canal[0], &c, 1) < 0) _exit(90); // both start when the pipe closes
                int avisos = 0;
                // A dialog shown in a child cannot be answered by anyone, so it is counted, and a
                // count above zero keeps a recorded letter from being reported as a success.
                ui::DialogosRoteiro seam([&](const QString&) { ++avisos; });
                ui::definirDialogos(&seam);
                try {
                    goConexao = base().abrirOutraConexao();
                    ServicoLento s(QStringLiteral("135 - Evento registrado e vinculado a NF-e"), configuracao);
                    const ResultadoCCe r = msTransmitirCCe(s, p);
                    goConexao->fechar();
                    // 1 or 2: the sequence recorded; 40: refused at the limit; 50 on: anything else.
                    if (r.gravada && avisos == 0) _exit(r.sequencia);
                    // Code 40 needs both the limit message and no call to the service, so a letter
                    // refused only after it was sent ends as 50.
                    _exit(r.aviso == mfConsistirLimiteCCe(kiMaximoCCe + 1) && s.chamadas == 0 ? 40 : 50);
                } catch (...) {
                    // Nothing may unwind past this point: the exception would carry the child into
                    // the parent's test code and run the remaining tests twice. _exit also skips
                    // the exit handlers and static destructors inherited from the parent.
                    _exit(91);
                }
            }
        }
        close(canal[0]);
        close(canal[1]);
        std::vector<int> saidas;
        for (pid_t f : filhos) {
            int estado = 0;
            EXPECT_EQ(waitpid(f, &estado, 0), f);
            // The exit code has a meaning only when the child ended by itself; a child killed by a
            // signal is reported as -1, which matches no expected pair.
            saidas.push_back(WIFEXITED(estado) ? WEXITSTATUS(estado) : -1);
        }
        base().reabrirConexao();
        // Which child gets the lower sequence is up to the scheduler, so the codes are sorted and
        // the tests compare a fixed pair such as 1 and 2.
        std::sort(saidas.begin(), saidas.end());
        return saidas;
    }

    ui::DialogosRoteiro roteiro;
    std::unique_ptr<sefaz::teste::AmbienteAutoridade> ambiente;
};

} // namespace

// Follows one accepted letter through the whole path: request, event file, database row and PDF,
// then a second letter. The pinned 12:15 UTC less two hours is the 10:15 expected in the request
// and in the row.
TEST_F(CartaCorrecao, RegistradaPelaAutoridadeGravadaNumaTransacaoCurtaComOsDadosDoArquivoDoEvento)
{
    const QString chave = vendaAutorizada(700, 512);
    auto s = servico();
    // The letter is dated by the clock, 10:15 in the unit's zone (-02:00).
    gfDefinirRelogio(QDateTime(QDate(2014, 10, 20), QTime(12, 15), Qt::UTC));
    const ResultadoCCe r = msTransmitirCCe(*s, pedido(700, chave, QStringLiteral("000512")));

    ASSERT_TRUE(r.aceita) << r.resposta.toStdString();
    EXPECT_TRUE(r.gravada) << r.detalhe.toStdString();
    // Waiting for the authority can take long, and an open transaction would hold its database
    // locks for all that time, so the call must fall between transactions.
    EXPECT_FALSE(s->transacaoAbertaNaChamada);
    EXPECT_EQ(r.resumo, QStringLiteral("Evento registrado e vinculado a NF-e"));
    EXPECT_EQ(r.transmissao, EtapaCCe::Ok);
    EXPECT_EQ(r.arquivoPdf, EtapaCCe::Ok);
    // Automatic mail off: nothing sent, and the answer says so.
    EXPECT_EQ(r.email, EtapaCCe::Pendente);
    EXPECT_TRUE(r.resposta.endsWith(QStringLiteral("A CCe não foi enviada ao email do destinatário: o envio "
                                                   "automático de NF-e por email não está ativado para esta unidade.")))
        << r.resposta.toStdString();
    EXPECT_TRUE(s->emails.isEmpty());
    EXPECT_TRUE(r.aviso.isEmpty()) << r.aviso.toStdString();

    // The request: 54-character id, sequence 1, the daylight-saving zone, the text made plain.
    const QByteArray pedidoXml = ambiente->autoridade().pedidos().last().mensagem;
    // The validator answers with its error text, so an empty string means that the request fits
    // the schema.
    EXPECT_EQ(sefaz::teste::validarSchema(pedidoXml,
                                          sefaz::teste::pastaSchemasEventos() + QStringLiteral("/envCCe_v1.00.xsd")),
              QString());
    const sefaz::DocumentoXml d = sefaz::DocumentoXml::ler(pedidoXml);
    EXPECT_EQ(sefaz::textoDoPrimeiro(d.raiz(), "dhEvento"), QStringLiteral("2014-10-20T10:15:00-02:00"));
    // Accents are dropped, the en dash becomes a hyphen and the curly quotes become straight ones.
    EXPECT_EQ(sefaz::textoDoPrimeiro(d.raiz(), "xCorrecao"),
              QStringLiteral("Endereco de entrega: Rua Sao Joao, 120 - Goiania \"fundos\""));

    // The event file was written beside the NF-e (May), not in the transaction's month (June).
    EXPECT_TRUE(r.evento.contains(QStringLiteral("/procNFe/202405/110110-") + chave)) << r.evento.toStdString();
    // The protocol is taken from the result only if the event file holds an nProt element;
    // otherwise the string stays empty and the length check below stops the test.
    const QString nProt = sefaz::teste::lerArquivo(r.evento).contains("<nProt>") ? r.protocolo : QString();
    ASSERT_EQ(nProt.size(), 15);
    // Joining the columns also proves that none of them is null, since one null would turn the
    // whole string into null.
    EXPECT_EQ(texto(QStringLiteral(
                  "SELECT NotaFiscalID || '|' || Sequencia || '|' || ChaveCCe || '|' || Protocolo || '|' || "
                  "DataEvento || '|' || HoraEvento || '|' || Motivo || '|' || UsuarioInclusao FROM "
                  "NotaFiscalCCe")),
              QStringLiteral("700|1|ID110110") + chave + QStringLiteral("01|") + nProt
                  + QStringLiteral("|2014-10-20|10:15:00|Evento registrado e vinculado a NF-e|")
                  + QString::number(glUsuarioID));
    // The id is made of "ID" and 110110 (8 characters), the 44-digit key and the two-digit
    // sequence: 8 + 44 + 2 = 54.
    EXPECT_EQ(r.chaveCCe.size(), 54);
    const QString dh = texto(QStringLiteral("SELECT DataAutorizacao || 'T' || HoraAutorizacao FROM NotaFiscalCCe"));
    const QString arquivo = QString::fromUtf8(sefaz::teste::lerArquivo(r.evento));
    // The first 19 characters are the date and time without the zone offset, in the form
    // 2014-10-20T10:15:00. The row must hold the moment the authority registered the event, read
    // from the file, and not the moment of sending.
    EXPECT_EQ(dh, arquivo.section(QStringLiteral("<dhRegEvento>"), 1).left(19));
    ASSERT_EQ(s->impressoes.size(), 1);
    EXPECT_EQ(s->impressoes[0],
              (QStringList{r.evento, arquivoPdfCCe(QStringLiteral("000512"), 1), QStringLiteral("2")}));
    // The file name joins the number 000512 and the two-digit sequence 01, so a further letter for
    // the same NF-e gets a PDF of its own.
    EXPECT_TRUE(s->impressoes[0][1].endsWith(QStringLiteral("/nfe/arquivos/PDF/CCe00051201.pdf")));

    // The second letter takes sequence 2.
    EXPECT_EQ(mfObterSequenciaCCe(700), 2);
    const ResultadoCCe r2 = msTransmitirCCe(*s, pedido(700, chave, QStringLiteral("000512")));
    EXPECT_TRUE(r2.gravada);
    EXPECT_EQ(r2.chaveCCe.right(2), QStringLiteral("02"));
    EXPECT_EQ(msMontarGridSequencia(700).size(), 2);
}

// Acceptance needs the registration code and the absence of a rejection. The cases take these
// apart: a rejection, a failure that carries a protocol-like number, the success text without its
// code, and code 135 with a rejection text behind it.
TEST_F(CartaCorrecao, SoOsCodigosDeRegistroAceitamERecusaNaoDeixaLinhaNemGastaASequencia)
{
    const QString chave = vendaAutorizada(710, 520);
    struct Caso {
        const char* nome;
        QString resposta;
    } casos[] = {
        {"duplicidade", QStringLiteral("573 - Rejeição: Duplicidade de Evento")},
        {"falha sem a palavra rejeição", QStringLiteral("999 - Falha de comunicação com o servidor 135240000000001")},
        {"texto do registro sem o código", QStringLiteral("Evento registrado e vinculado a NF-e")},
        {"registro dentro de uma rejeição", QStringLiteral("135 - Rejeição: Evento registrado e vinculado a NF-e")},
    };
    // The cases share one sale, so a row left behind by one of them would show up in the next as a
    // count of 1 and a next sequence of 2.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ServicoFixo s(c.resposta, ambiente->configuracao());
        const ResultadoCCe r = msTransmitirCCe(s, pedido(710, chave, QStringLiteral("000520")));
        EXPECT_FALSE(r.aceita);
        EXPECT_FALSE(r.gravada);
        EXPECT_EQ(r.resumo, QStringLiteral("Erro na tranimissão - ") + c.resposta);
        EXPECT_EQ(r.transmissao, EtapaCCe::Erro);
        EXPECT_TRUE(s.impressoes.isEmpty());
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NotaFiscalCCe")), 0);
        EXPECT_EQ(mfObterSequenciaCCe(710), 1);
    }
    // A real refusal from the authority changes nothing either, and the next letter keeps 1.
    ambiente->autoridade().definirRespostaEvento(
        chave, QStringLiteral("594"),
        QStringLiteral("Rejeição: O número de sequencia do evento informado é maior que o permitido"));
    auto s = servico();
    EXPECT_FALSE(msTransmitirCCe(*s, pedido(710, chave, QStringLiteral("000520"))).aceita);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NotaFiscalCCe")), 0);
}

// A refused letter whose sequence the database would not give back says so in the box: the
// row stays, and the next letter takes the sequence after it.
TEST_F(CartaCorrecao, RecusaQueNaoLiberaASequenciaAvisa)
{
    const QString chave = vendaAutorizada(712, 522);
    ServicoFixo s(QStringLiteral("573 - Rejeição: Duplicidade de Evento"), ambiente->configuracao());
    schema::teste::VigiaDaConexao vigia;
    // Giving a sequence back means deleting its row. With that statement made to fail, the refusal
    // stays a refusal, but the database message must reach the clerk after the fixed opening
    // words.
    vigia->falharEm = QStringLiteral("DELETE FROM NotaFiscalCCe");
    vigia->mensagemFalha = QStringLiteral("Falha simulada do banco de dados.");
    const ResultadoCCe r = msTransmitirCCe(s, pedido(712, chave, QStringLiteral("000522")));
    vigia.devolver();
    EXPECT_FALSE(r.aceita);
    EXPECT_EQ(r.aviso, QStringLiteral("Erro na exclusão do registro. Falha simulada do banco de dados."));
    // The null protocol marks a row whose letter was not confirmed. It still occupies sequence 1,
    // so the next number is 2.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NotaFiscalCCe WHERE Protocolo IS NULL")), 1);
    EXPECT_EQ(mfObterSequenciaCCe(712), 2);
}

// The canned service writes no event file, so the protocol has to come out of the answer's text.
// The letter is registered all the same and its row must be written; only the PDF step, which is
// made from that file, fails, and the box says that the XML was not found.
TEST_F(CartaCorrecao, AceitaSemArquivoDoEventoGravaComOProtocoloDaRespostaEAvisa)
{
    const QString chave = vendaAutorizada(720, 530);
    ServicoFixo s(QStringLiteral("136 - Evento registrado, mas não vinculado a NF-e. Protocolo: 135240000999888"),
                  ambiente->configuracao());
    const ResultadoCCe r = msTransmitirCCe(s, pedido(720, chave, QStringLiteral("000530")));
    EXPECT_TRUE(r.aceita);
    EXPECT_TRUE(r.gravada);
    EXPECT_EQ(r.resumo, QStringLiteral("Evento registrado, mas não vinculado a NF-e"));
    EXPECT_EQ(r.aviso, QStringLiteral("Arquivo XML não localizado"));
    EXPECT_EQ(r.arquivoPdf, EtapaCCe::Erro);
    EXPECT_EQ(texto(QStringLiteral("SELECT Sequencia || '|' || Protocolo FROM NotaFiscalCCe")),
              QStringLiteral("1|135240000999888"));
    EXPECT_EQ(mfObterSequenciaCCe(720), 2);
}

TEST_F(CartaCorrecao, EmailAutomaticoComASerieDaNFeNoAssunto)
{
    // The switch for automatic mail and the NF-e mailbox are read from the unit's own Pessoa row,
    // which is why the update goes to number 7 and not to the customer.
    executar(QStringLiteral("UPDATE Pessoa SET EmailNFeAutomatico = 1, NFeSMTP = 'smtp.goiania.com.br', NFeEmail = "
                            "'nfe@goiania.com.br' WHERE PessoaID = 7"));
    const QString chave = vendaAutorizada(730, 540);
    auto s = servico();
    const ResultadoCCe r = msTransmitirCCe(*s, pedido(730, chave, QStringLiteral("000540")));
    ASSERT_TRUE(r.gravada);
    ASSERT_EQ(s->emails.size(), 1);
    // The address comes from the customer row created in SetUp; the request carries only the
    // recipient's name.
    EXPECT_EQ(s->emails[0][0], QStringLiteral("compras@goiania.com.br"));
    // The series is the NF-e's: the standard event carries none.
    EXPECT_EQ(s->emails[0][1], QStringLiteral("Carta de Correção Eletrônica - NFe Série/Número [1/000540]"));
    // The PDF goes along only when it was written (this printer writes none).
    EXPECT_EQ(s->emails[0][3], r.evento);
    EXPECT_TRUE(s->emails[0][2].contains(QStringLiteral("33.000.167/0001-01")));
    EXPECT_EQ(r.email, EtapaCCe::Ok);
    EXPECT_TRUE(r.resposta.endsWith(QStringLiteral("Arquivo(s) enviado(s) com sucesso.")));
    // The register reads the series from the NF-e as well.
    EXPECT_EQ(mfLerNotaCCe(730).serie, QStringLiteral("1"));
}

// A sequence belongs to the NF-e, so the next number counts its letters whatever unit is current,
// or a number already used could be given out again. Listing and reading letters are limited to
// the current unit.
TEST_F(CartaCorrecao, SequenciaContaCartasDeOutraUnidadeEGradeSoAsDaUnidade)
{
    const QString chave = vendaAutorizada(740, 550, klUnidadeFilial);
    // Only the three columns are given, so the row has no authorisation time; reading it back
    // below must yield 00:00:00.
    executar(QStringLiteral("INSERT INTO NotaFiscalCCe (NotaFiscalCCeID, NotaFiscalID, Sequencia) VALUES (1, 740, 1)"));
    EXPECT_EQ(mfObterSequenciaCCe(740), 2);
    EXPECT_TRUE(msMontarGridSequencia(740).isEmpty());
    EXPECT_FALSE(msObterCCe(740, 1).has_value());
    // The same row becomes visible just by changing the current unit, which shows that the empty
    // grid before came from the filter and not from a missing letter.
    janela.unidade = klUnidadeFilial;
    ASSERT_EQ(msMontarGridSequencia(740).size(), 1);
    const std::optional<CCeGravada> c = msObterCCe(740, 1);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->horaAutorizacao, QStringLiteral("00:00:00"));
    EXPECT_FALSE(chave.isEmpty());
}

// Checks the limits from both sides: 15 and 1000 characters pass, 14 and 1001 do not. Length is
// counted in characters, so 1000 times "ç" passes although it takes 2000 bytes in UTF-8. Blanks do
// not help: the text with the letters a, b and c is 16 characters long as typed but too short once
// cleaned.
TEST_F(CartaCorrecao, ConsistenciaDaChaveHoraETamanhoDoTexto)
{
    const QString chave = QString(44, u'3');
    struct Caso {
        const char* nome;
        QString chave, hora, texto;
        const char* campo; // empty: accepted
    } casos[] = {
        {"14 caracteres", chave, QStringLiteral("10:00:00"), QString(14, u'a'), "txtMotivo"},
        {"15 caracteres", chave, QStringLiteral("10:00:00"), QString(15, u'a'), ""},
        {"1000 caracteres", chave, QStringLiteral("10:00:00"), QString(1000, u'ç'), ""},
        {"1001 caracteres", chave, QStringLiteral("10:00:00"), QString(1001, u'a'), "txtMotivo"},
        {"15 brancos", chave, QStringLiteral("10:00:00"), QString(15, u' '), "txtMotivo"},
        {"curto depois de limpo", chave, QStringLiteral("10:00:00"), QStringLiteral("a      b       c"), "txtMotivo"},
        {"chave de 43", QString(43, u'3'), QStringLiteral("10:00:00"), QString(20, u'a'), "panNFeChave"},
        {"hora inválida", chave, QStringLiteral("25:00:00"), QString(20, u'a'), "txtHoraEvento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const comum::Resultado r = mfConsistirCCe(c.chave, QStringLiteral("20/10/2014"), c.hora, c.texto);
        EXPECT_EQ(r.ok, QLatin1String(c.campo).isEmpty()) << r.mensagem.toStdString();
        // On a refusal campo names the control to return to, and it is empty when the data is
        // accepted, so one column of the table covers both outcomes.
        EXPECT_EQ(r.campo, QLatin1String(c.campo));
    }
    const QString curto(14, u'a');
    EXPECT_EQ(mfConsistirCCe(chave, QStringLiteral("20/10/2014"), QStringLiteral("10:00:00"), curto).mensagem,
              QStringLiteral("O texto de correção, não pode ter menos de 15 ou mais de 1000 caracteres."));
}

TEST_F(CartaCorrecao, FusoDoHorarioDeVeraoPelaDataDeTrabalho)
{
    // Zone 3 stands for -03:00, and daylight saving adds one hour, which gives -02:00.
    executar(QStringLiteral(
                 "INSERT INTO ConfiguracaoNFe (UnidadeOperacionalID, FusoHorario, DataHorVeraoI, DataHorVeraoF) "
                 "VALUES (7, 3, ?, ?)"),
             {QDate(2014, 10, 15), QDate(2015, 2, 20)});
    const HorarioCancelamento verao = mfHorarioCancelamento(QDate(2014, 10, 16));
    EXPECT_EQ(verao.fuso, QStringLiteral("-02:00"));
    EXPECT_TRUE(verao.legenda.startsWith(QStringLiteral("Horário de Verão [")));
    // The first day of the period still counts as normal time: with a start on 15 October, the
    // 15th gives -03:00 and the 16th gives -02:00.
    const HorarioCancelamento normal = mfHorarioCancelamento(QDate(2014, 10, 15));
    EXPECT_EQ(normal.fuso, QStringLiteral("-03:00"));
    EXPECT_EQ(normal.legenda, QStringLiteral("Horário Normal [-03:00]"));
}

// The machine in UTC, the unit in zone -4: the letter states the instant of its sending in
// the unit's zone, not the workstation's clock with the unit's offset (4 hours ahead).
TEST_F(CartaCorrecao, DatadaNoFusoDaUnidadeComAMaquinaEmUTC)
{
    // Both the value and whether it was set are kept, because restoring an unset variable as an
    // empty one would leave the process with a different environment.
    const QByteArray tz = qgetenv("TZ");
    const bool tinha = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "UTC");
    // The C library keeps the zone it has read, so it must be told to read TZ again after a
    // change, here and after the restore.
    tzset();
    // This date-time is in local time, so it means 02:30 UTC only because TZ was switched first.
    // In zone -04:00 that is 22:30 on the previous day, so the date must move back along with the
    // hour.
    gfDefinirRelogio(QDateTime(QDate(2024, 6, 3), QTime(2, 30)));
    const QString chave = vendaAutorizada(760, 570);
    auto s = servico();
    PedidoCCe p = pedido(760, chave, QStringLiteral("000570"));
    p.fuso = QStringLiteral("-04:00");
    p.dataEvento = QDate(2024, 6, 3); // what the window shows: the workstation's clock
    p.horaEvento = QStringLiteral("02:30:00");
    const ResultadoCCe r = msTransmitirCCe(*s, p);
    // The zone is restored before the assertions, since a failed ASSERT leaves the test at once
    // and would hand UTC on to the tests after it.
    if (tinha)
        qputenv("TZ", tz);
    else
        qunsetenv("TZ");
    tzset();
    ASSERT_TRUE(r.gravada) << r.resposta.toStdString();
    const sefaz::DocumentoXml d = sefaz::DocumentoXml::ler(ambiente->autoridade().pedidos().last().mensagem);
    EXPECT_EQ(sefaz::textoDoPrimeiro(d.raiz(), "dhEvento"), QStringLiteral("2024-06-02T22:30:00-04:00"));
    EXPECT_EQ(texto(QStringLiteral("SELECT DataEvento || ' ' || HoraEvento FROM NotaFiscalCCe")),
              QStringLiteral("2024-06-02 22:30:00"));
}

// An NF-e takes at most 20 letters: the 21st is refused with that reason before
// anything is sent, and nothing is written.
TEST_F(CartaCorrecao, VigesimaPrimeiraCartaRecusadaAntesDeEnviar)
{
    const QString chave = vendaAutorizada(770, 580);
    // Fills sequences 1 to 20 directly, without protocols: a row counts towards the limit simply
    // by being there.
    for (int i = 1; i <= 20; ++i)
        executar(QStringLiteral(
                     "INSERT INTO NotaFiscalCCe (NotaFiscalCCeID, NotaFiscalID, Sequencia) VALUES (?, 770, ?)"),
                 {i, i});
    ServicoFixo s(QStringLiteral("135 - Evento registrado e vinculado a NF-e"), ambiente->configuracao());
    const ResultadoCCe r = msTransmitirCCe(s, pedido(770, chave, QStringLiteral("000580")));
    EXPECT_FALSE(r.aceita);
    EXPECT_FALSE(r.gravada);
    EXPECT_EQ(s.chamadas, 0);
    EXPECT_EQ(r.aviso, QStringLiteral("Uma NF-e admite no máximo 20 cartas de correção, e esta já tem 20: a nova "
                                      "carta não pode ser transmitida."));
    EXPECT_EQ(r.transmissao, EtapaCCe::Erro);
    // Still 20 rows, so the limit is checked before a sequence is reserved and there is nothing to
    // take back.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NotaFiscalCCe")), 20);
    // The argument is the sequence about to be used, not the number already recorded: 20 is still
    // allowed and 21 is the first refused.
    EXPECT_EQ(mfConsistirLimiteCCe(20), QString());
}

TEST_F(CartaCorrecao, DuasEstacoesAoMesmoTempoGravamSequenciasDistintasEOLimiteValeParaAmbas)
{
    const QString chave = vendaAutorizada(780, 590);
    // The exit codes are the sequences recorded. If both stations had read the same next number,
    // one of them would have failed or overwritten the other and the pair would not be 1 and 2.
    EXPECT_EQ(duasEstacoesAoMesmoTempo(pedido(780, chave, QStringLiteral("000590"))), (std::vector<int>{1, 2}));
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(Sequencia || ':' || ChaveCCe, ' ') FROM (SELECT Sequencia, "
                                   "ChaveCCe FROM NotaFiscalCCe WHERE NotaFiscalID = 780 ORDER BY Sequencia)")),
              QStringLiteral("1:ID110110%1%2 2:ID110110%1%3").arg(chave, QStringLiteral("01"), QStringLiteral("02")));

    // With 19 letters recorded only one of two at once is the 20th; the other is refused before any call.
    for (int i = 3; i <= kiMaximoCCe - 1; ++i)
        executar(QStringLiteral(
                     "INSERT INTO NotaFiscalCCe (NotaFiscalCCeID, NotaFiscalID, Sequencia) VALUES (?, 780, ?)"),
                 {1000 + i, i});
    // One station takes sequence 20 and the other leaves with 40. The slow service is still
    // answering at that time, so the loser must be counting the winner's reserved row and not a
    // finished letter.
    EXPECT_EQ(duasEstacoesAoMesmoTempo(pedido(780, chave, QStringLiteral("000590"))), (std::vector<int>{20, 40}));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NotaFiscalCCe WHERE NotaFiscalID = 780")), kiMaximoCCe);
    EXPECT_EQ(contar(QStringLiteral("SELECT MAX(Sequencia) FROM NotaFiscalCCe WHERE NotaFiscalID = 780")), kiMaximoCCe);

    // The index refuses a second row of a sequence of the NF-e.
    EXPECT_THROW(executar(QStringLiteral("INSERT INTO NotaFiscalCCe (NotaFiscalCCeID, NotaFiscalID, Sequencia) "
                                         "VALUES (900, 780, 2)")),
                 db::ErroBD);
}

// The authority registered the letter but its row was left without the protocol (the
// write after the answer failed, as a crash leaves it). The retry of the same letter
// completes that row from the event file and sends nothing; another letter completes it
// too and goes out as the next sequence.
// Only a failure met before the letter leaves the machine gives its sequence back; after a
// time-out the authority may hold the letter, so its row stays and the next letter skips it.
TEST_F(CartaCorrecao, SoFalhaAntesDoEnvioDevolveASequencia)
{
    struct Caso {
        const char* nome;
        long transacao;
        bool antesDoEnvio;
    };
    const Caso casos[] = {{"certificado que não abre", 730, true}, {"tempo esgotado", 731, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString chave = vendaAutorizada(c.transacao, c.transacao - 200);
        sefaz::ConfiguracaoServico cfg = ambiente->configuracao();
        // The handler reads the flag while the client here is still waiting, so the flag must be
        // atomic, and the shared pointer keeps it valid for as long as the handler holds a copy.
        auto liberar = std::make_shared<std::atomic<bool>>(false);
        if (c.antesDoEnvio) {
            // With this serial number no certificate can be opened, so the letter cannot be signed
            // and the failure comes before anything is sent.
            cfg.serieCertificado = QStringLiteral("00");
        } else {
            // The authority takes the letter and answers nothing until the client has given up.
            cfg.tempoResposta = 1;
            ambiente->autoridade().definirRespostaCrua([liberar](qsizetype) {
                while (!*liberar) QThread::msleep(10);
                return QByteArray();
            });
        }
        // Taken before the attempt because the authority's list keeps growing across the cases;
        // only the difference tells whether this letter arrived.
        const qsizetype enviados = ambiente->autoridade().pedidos().size();
        ServicoGravado s(cfg, sefaz::RepositorioCertificados());
        bool antes = false;
        // One of the two exceptions is required. ErroAntesDoEnvio sets the flag, ErroServico
        // leaves it false, and a normal return is reported as a failure.
        try {
            msTransmitirCCe(s, pedido(c.transacao, chave, QString::number(c.transacao - 200).rightJustified(6, u'0')));
            ADD_FAILURE() << "sem erro";
        } catch (const sefaz::ErroAntesDoEnvio&) {
            antes = true;
        } catch (const sefaz::ErroServico&) {}
        *liberar = true;
        // The handler is released and then withdrawn, so that it neither stays in its loop nor
        // answers for a later letter.
        ambiente->autoridade().definirRespostaCrua({});
        EXPECT_EQ(antes, c.antesDoEnvio);
        // After the time-out the authority does hold one more request although the client got no
        // answer, which is why reusing sequence 1 would be wrong there.
        EXPECT_EQ(ambiente->autoridade().pedidos().size(), enviados + (c.antesDoEnvio ? 0 : 1));
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NotaFiscalCCe WHERE Sequencia = 1 AND NotaFiscalID = %1")
                             .arg(c.transacao)),
                  c.antesDoEnvio ? 0 : 1);
        EXPECT_EQ(mfObterSequenciaCCe(c.transacao), c.antesDoEnvio ? 1 : 2);
    }
}

TEST_F(CartaCorrecao, CartaRegistradaSemProtocoloCompletadaNaNovaTentativaSemReusarASequencia)
{
    struct Caso {
        const char* nome;
        long transacao;
        QString correcao;
        int sequenciaEnviada; // 0: nothing sent
    };
    const Caso casos[] = {{"a mesma carta", 790, kCorrecao, 0},
                          {"outra carta", 791, QStringLiteral("Transportador: Expresso São Paulo Ltda"), 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString numero = QString::number(c.transacao - 190).rightJustified(6, u'0');
        const QString chave = vendaAutorizada(c.transacao, c.transacao - 190);
        auto s = servico();
        {
            // The row is inserted before the call and completed by an UPDATE after it, so failing
            // the UPDATE leaves a registered letter without its protocol. The block ends the
            // simulated failure, because the retry below needs that statement to work.
            schema::teste::VigiaDaConexao vigia;
            vigia->falharEm = QStringLiteral("UPDATE NotaFiscalCCe");
            const ResultadoCCe r = msTransmitirCCe(*s, pedido(c.transacao, chave, numero));
            ASSERT_TRUE(r.aceita);
            ASSERT_FALSE(r.gravada);
        }
        const QString seq1 =
            QStringLiteral("SELECT COALESCE(Protocolo, 'nulo') FROM NotaFiscalCCe WHERE NotaFiscalID = %1 "
                           "AND Sequencia = 1")
                .arg(c.transacao);
        // The word "nulo" tells a row without protocol from no row at all, which would read as
        // "<sem linha>".
        ASSERT_EQ(texto(seq1), QStringLiteral("nulo"));
        // The sale's June date is passed, yet the file lies in the folder of the NF-e's month. Its
        // protocol is the reference for what the retry must write into the row.
        const QString evento = localizarEventoCCe(chave, QDate(2024, 6, 3));
        const QString registrado = gfObterValorTagXML(evento, QStringLiteral("nProt"));
        ASSERT_EQ(registrado.size(), 15);
        const qsizetype enviados = ambiente->autoridade().pedidos().size();

        PedidoCCe p = pedido(c.transacao, chave, numero);
        p.correcao = c.correcao;
        const ResultadoCCe r = msTransmitirCCe(*s, p);
        EXPECT_TRUE(r.gravada) << r.resposta.toStdString();
        EXPECT_EQ(texto(seq1), registrado);
        // The completed row must keep the text and id of the letter that was registered, also when
        // the retry brings a different text; otherwise the record would contradict the authority's
        // event.
        EXPECT_EQ(texto(QStringLiteral("SELECT Correcao || '|' || ChaveCCe FROM NotaFiscalCCe WHERE NotaFiscalID = %1 "
                                       "AND Sequencia = 1")
                            .arg(c.transacao)),
                  textoCorrecaoCCe(kCorrecao) + QStringLiteral("|ID110110") + chave + QStringLiteral("01"));
        // The same text is taken as the same letter: the result reports sequence 1 with the
        // protocol from the file, and the request count does not move. A different text adds
        // exactly one request and gets a protocol of its own.
        if (c.sequenciaEnviada == 0) {
            EXPECT_EQ(r.sequencia, 1);
            EXPECT_EQ(r.protocolo, registrado);
            EXPECT_EQ(ambiente->autoridade().pedidos().size(), enviados);
            EXPECT_EQ(mfObterSequenciaCCe(c.transacao), 2);
        } else {
            EXPECT_EQ(r.sequencia, c.sequenciaEnviada);
            EXPECT_EQ(ambiente->autoridade().pedidos().size(), enviados + 1);
            EXPECT_NE(r.protocolo, registrado);
            EXPECT_EQ(r.protocolo.size(), 15);
        }
    }
}

// Automatic mail on, but the letter cannot go: the mail step is marked as failed and the
// answer tells the clerk why, with nothing handed to the sender.
TEST_F(CartaCorrecao, EmailQueNaoPodeSairDizPorQue)
{
    const struct {
        const char* nome;
        const char* conta; // the unit's NF-e mailbox
        const char* email; // the recipient's
        const char* motivo;
    } casos[] = {
        {"sem conta", "NFeSMTP = NULL, NFeEmail = NULL", "compras@goiania.com.br",
         "falta o servidor SMTP ou o email do remetente da NF-e (Parâmetros da NF-e, Email)."},
        {"sem remetente", "NFeSMTP = 'smtp.goiania.com.br', NFeEmail = ''", "compras@goiania.com.br",
         "falta o servidor SMTP ou o email do remetente da NF-e (Parâmetros da NF-e, Email)."},
        {"destinatário sem email", "NFeSMTP = 'smtp.goiania.com.br', NFeEmail = 'nfe@goiania.com.br'", "",
         "Email do destinatário não foi localizado."},
    };
    long t = 800;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both updates run in each pass because the unit and the customer are shared by the cases
        // and would otherwise keep the previous settings.
        executar(QStringLiteral("UPDATE Pessoa SET EmailNFeAutomatico = 1, ") + QLatin1String(c.conta)
                 + QStringLiteral(" WHERE PessoaID = 7"));
        // An empty address in the table is stored as null, the state of a customer without email.
        executar(QStringLiteral("UPDATE Pessoa SET Email = ? WHERE PessoaID = ?"),
                 {*c.email ? QVariant(QString::fromUtf8(c.email)) : QVariant(), qlonglong(klCliente)});
        // Raised before use, so the sales are 801 to 803 with numbers 601 to 603, and after the
        // loop t still names the last sale, which the final part reads.
        ++t;
        const QString numero = QString::number(t - 200).rightJustified(6, u'0');
        const QString chave = vendaAutorizada(t, t - 200);
        auto s = servico();
        const ResultadoCCe r = msTransmitirCCe(*s, pedido(t, chave, numero));
        // A mail that cannot go must not undo the letter: the row is written and only the mail
        // step is marked as failed.
        ASSERT_TRUE(r.gravada) << r.resposta.toStdString();
        EXPECT_EQ(r.email, EtapaCCe::Erro);
        EXPECT_TRUE(s->emails.isEmpty());
        EXPECT_TRUE(r.resposta.endsWith(QStringLiteral("\nA CCe não foi enviada ao email do destinatário: ")
                                        + QString::fromUtf8(c.motivo)))
            << r.resposta.toStdString();
    }
    // The register's "Enviar" without the mailbox says so instead of stopping silently.
    executar(QStringLiteral("UPDATE Pessoa SET NFeSMTP = NULL WHERE PessoaID = 7"));
    auto s = servico();
    const NotaCCe nota = mfLerNotaCCe(t);
    const EnvioCCe e = msEnviarEmailCCe(*s, nota, localizarEventoCCe(nota.chave, nota.dataTransacao), QString(),
                                        QStringLiteral("135240000000001"), 1, true);
    EXPECT_FALSE(e.enviado);
    // The last case left the customer without an address as well, so this message also shows that
    // the mailbox is reported ahead of the missing recipient.
    EXPECT_EQ(e.mensagem, QStringLiteral("O email não foi enviado: faltam o servidor SMTP, o email do remetente ou a "
                                         "senha da NF-e (Parâmetros da NF-e, Email)."));
    EXPECT_TRUE(s->emails.isEmpty());
}
