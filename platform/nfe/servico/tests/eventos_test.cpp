/*
 * Drives the client's event calls, which are cancellation, voiding of number ranges and the
 * correction letter, against a test authority. A test usually has an NF-e authorised first, then
 * passes its key and protocol to the event call. It then checks three results: the text returned,
 * the last request as the authority received it, with its schema and signature, and the procEvento
 * file on disk. The tests of invalid input check instead that the authority's list of requests
 * stayed empty.
 */
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/cliente.h"
#include "platform/nfe/servico/eventos.h"
#include "platform/nfe/servico/procnfe.h"
#include "platform/nfe/servico/teste/ambiente_teste.h"
#include "platform/nfe/servico/teste/assinatura_teste.h"
#include "platform/nfe/servico/xml_documento.h"
#include "platform/registro/registro.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sefaz;
using namespace sefaz::teste;

namespace {

const QString kJustificativa = QStringLiteral("Pedido cancelado pelo cliente de Goiânia antes da saída");

// Folder and registry file are set before the environment is built and cleared after it is
// destroyed, so the environment spends its whole life inside the temporary folder.
class EventosSefaz : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body but still run TearDown,
        // where resetting the null pointer does no harm.
        ASSERT_TRUE(pasta.isValid());
        arquivos::definirPastaPrograma(pasta.path());
        registro::definirArquivoDoUsuario(pasta.filePath(QStringLiteral("config/registro.json")));
        ambiente = std::make_unique<AmbienteAutoridade>();
    }
    void TearDown() override
    {
        ambiente.reset();
        arquivos::definirPastaPrograma({});
        registro::definirArquivoDoUsuario({});
    }

    std::unique_ptr<ClienteSefaz> cliente()
    {
        // A new client for every call, so what a test sees later comes from disk or from the
        // authority and not from the memory of an earlier client.
        auto s = std::make_unique<ClienteSefaz>(ambiente->configuracao(), RepositorioCertificados());
        s->definirEspera(3, 0);
        return s;
    }
    // An NF-e authorised through its batch and receipt: its key; its protocol in nProt.
    QString autorizada(long numero, QString& nProt)
    {
        DadosNFe d;
        d.numero = numero;
        const QString chave = ambiente->prepararNFe(d);
        auto s = cliente();
        const QString envio = s->NFeAutorizacao(ambiente->arquivoLote(d));
        // EXPECT and not ASSERT: a fatal assertion can be used only in a function that returns
        // void, and this one returns the key.
        EXPECT_TRUE(envio.contains(QLatin1String("sucesso"))) << envio.toStdString();
        // The sending already follows the receipt and writes the authorised document, so the
        // protocol is read from that file with no further call.
        const DocumentoXml proc = DocumentoXml::ler(lerArquivo(localizarProcNFe(chave)));
        // An unreadable document leaves nProt empty; a caller that needs it should check for the
        // 15 digits before going on.
        nProt = proc.valido() ? textoDoPrimeiro(proc.raiz(), "nProt").trimmed() : QString();
        return chave;
    }
    // Needs at least one request received, since last() may not be called on an empty list.
    QByteArray ultimaMensagem() const { return ambiente->autoridade().pedidos().last().mensagem; }

    QTemporaryDir pasta;
    std::unique_ptr<AmbienteAutoridade> ambiente;
};

} // namespace

TEST_F(EventosSefaz, CancelamentoRegistradoAssinadoValidoEProcEventoOndeOsLeitoresOlham)
{
    QString nProt;
    const QString chave = autorizada(321, nProt);
    // Stops here when the authorisation failed, as the cancellation below would then fail for a
    // reason of its own.
    ASSERT_EQ(nProt.size(), 15);

    const QString a =
        cliente()->NfeCancelamentoEvento(QStringLiteral("0000121"), chave, QStringLiteral("1"), nProt, kJustificativa);
    EXPECT_TRUE(a.contains(QLatin1String("Evento registrado e vinculado a NF-e"))) << a.toStdString();
    EXPECT_FALSE(a.contains(QStringLiteral("Rejeição")));
    // Callers take the protocol as the last 15 characters of the reply, so nothing may follow it.
    EXPECT_EQ(a.right(15), ambiente->autoridade().protocoloCancelamento(chave));

    const QByteArray pedido = ultimaMensagem();
    // Compared with empty text, so that a failure prints the schema errors themselves.
    EXPECT_EQ(validarSchema(pedido, pastaSchemasEventos() + QStringLiteral("/envEventoCancNFe_v1.00.xsd")), QString());
    QString erro;
    EXPECT_TRUE(verificarAssinaturasDe(pedido, "evento", ambiente->ac().certificadoPem(), &erro)) << erro.toStdString();
    const DocumentoXml d = DocumentoXml::ler(pedido);
    // The Id is "ID", the event type 110111, the 44 digits of the key and the sequence in two
    // digits: 2 + 6 + 44 + 2 = 54 characters.
    EXPECT_EQ(atributo(primeiroElemento(d.raiz(), "infEvento"), "Id"),
              QStringLiteral("ID110111") + chave + QStringLiteral("01"));
    EXPECT_EQ(textoDoPrimeiro(d.raiz(), "xJust"), kJustificativa);

    // Beside the authorised document, in its year-month folder.
    const QString proc =
        pastaProcNFe() + QStringLiteral("/202405/Cancelamento-") + chave + QStringLiteral("-procEventoNfe.xml");
    ASSERT_TRUE(QFileInfo::exists(proc));
    const QByteArray conteudo = lerArquivo(proc);
    EXPECT_EQ(validarSchema(conteudo, pastaSchemasEventos() + QStringLiteral("/procEventoCancNFe_v1.00.xsd")),
              QString());
    // The signature is verified again in the stored file, because wrapping the event with its
    // answer could alter the signed content.
    EXPECT_TRUE(verificarAssinaturasDe(conteudo, "evento", ambiente->ac().certificadoPem(), &erro))
        << erro.toStdString();
}

TEST_F(EventosSefaz, RespostasDoCancelamentoComoAAutoridadeDa)
{
    // One row per answer: preparar sets the authority up for the key, protocoloCerto chooses
    // between the true protocol and a foreign one, and the last two fields say whether the reply
    // reads as a rejection and whether a procEvento file must exist.
    struct Caso {
        const char* nome;
        std::function<void(const QString& chave)> preparar;
        bool protocoloCerto;
        const char* marcador;
        bool rejeicao;
        bool procEvento;
    };
    AutoridadeTeste& aut = ambiente->autoridade();
    const Caso casos[] = {
        {"não vinculado",
         [&](const QString& c) {
             // 136 counts as success although the event was not linked: no rejection in the text,
             // the file is written and the protocol ends the reply.
             aut.definirRespostaEvento(c, QStringLiteral("136"),
                                       QStringLiteral("Evento registrado, mas não vinculado a NF-e"));
         },
         true, "Evento registrado, mas não vinculado a NF-e", false, true},
        {"fora de prazo",
         [&](const QString& c) {
             // 155, the late cancellation, is accepted in the same way as 136.
             aut.definirRespostaEvento(c, QStringLiteral("155"),
                                       QStringLiteral("Cancelamento homologado fora de prazo"));
         },
         true, "Cancelamento homologado fora de prazo", false, true},
        {"já cancelada", [&](const QString& c) { aut.marcarCancelada(c); }, true, "Cancelamento para NF-e já cancelada",
         true, false},
        {"outro protocolo",
         {},
         false,
         "222 - Rejeição: Protocolo de Autorização de Uso difere do cadastrado",
         true,
         false},
        {"prazo vencido",
         [&](const QString& c) {
             aut.definirRespostaEvento(c, QStringLiteral("501"),
                                       QStringLiteral(
                                           "Rejeição: Prazo de cancelamento superior ao previsto na Legislação"));
         },
         true, "501 - Rejeição: Prazo de cancelamento", true, false},
    };
    long numero = 400;
    for (const Caso& c : casos) {
        // Names the row in any failure below, as the same lines serve all the cases.
        SCOPED_TRACE(c.nome);
        QString nProt;
        // The number grows before use, so the five cases run on 401 to 405. With a key of its own,
        // no case meets the cancellation left by another.
        const QString chave = autorizada(++numero, nProt);
        // The row with the foreign protocol has no preparation, and calling an empty std::function
        // would throw.
        if (c.preparar) c.preparar(chave);
        // The foreign protocol has the right 15 digits, so the refusal must come from the
        // authority's comparison and not from a check of its form.
        const QString a = cliente()->NfeCancelamentoEvento(QStringLiteral("0000121"), chave, QStringLiteral("1"),
                                                           c.protocoloCerto ? nProt : QStringLiteral("135240000009999"),
                                                           kJustificativa);
        EXPECT_TRUE(a.contains(QString::fromUtf8(c.marcador))) << a.toStdString();
        EXPECT_EQ(a.contains(QStringLiteral("Rejeição")), c.rejeicao) << a.toStdString();
        EXPECT_EQ(QFileInfo::exists(arquivoProcEventoCancelamento(chave)), c.procEvento);
        // An NF-e already cancelled is a rejection that still ends with the protocol of the
        // earlier cancellation, while no file is written. The name is wrapped in QByteArray
        // because comparing two char pointers would compare addresses.
        if (!c.rejeicao || QByteArray(c.nome) == "já cancelada") {
            EXPECT_EQ(a.right(15), aut.protocoloCancelamento(chave)) << a.toStdString();
        }
    }
}

TEST_F(EventosSefaz, InutilizacaoHomologada102AssinadaEFaixaRepetidaRecusada)
{
    auto s = cliente();
    const QString a = s->NfeInutilizacao(QStringLiteral("24"), QStringLiteral("9"), QStringLiteral("10"),
                                         QStringLiteral("Números pulados na emissão de São Paulo"));
    EXPECT_TRUE(a.startsWith(QLatin1String("102"))) << a.toStdString();
    // toLongLong gives 0 for text that is not a number, so this one test also shows that the last
    // 15 characters are digits.
    EXPECT_TRUE(a.right(15).toLongLong() > 0) << a.toStdString();
    const QByteArray pedido = ultimaMensagem();
    EXPECT_EQ(validarSchema(pedido, QStringLiteral("inutNFe_v3.10.xsd")), QString());
    QString erro;
    EXPECT_TRUE(verificarAssinaturasDe(pedido, "inutNFe", ambiente->ac().certificadoPem(), &erro))
        << erro.toStdString();
    const DocumentoXml d = DocumentoXml::ler(pedido);
    // After "ID" come state 35, year 24, the CNPJ 11222333000181, model 55, series 001 and the
    // range as 000000009 and 000000010, each part padded to its fixed width.
    EXPECT_EQ(atributo(primeiroElemento(d.raiz(), "infInut"), "Id"),
              QStringLiteral("ID35241122233300018155001000000009000000010"));

    // The range 10 to 10 shares just one number with the accepted 9 to 10, and that is enough for
    // the refusal.
    const QString repetida = s->NfeInutilizacao(QStringLiteral("24"), QStringLiteral("10"), QStringLiteral("10"),
                                                QStringLiteral("Números pulados na emissão de São Paulo"));
    EXPECT_TRUE(repetida.startsWith(QStringLiteral("256 - Rejeição"))) << repetida.toStdString();

    // The range sent next, 50 to 60, is untouched, so its refusal can come only from this prepared
    // answer. The text set here lacks the word "Rejeição", which the reply must nevertheless show.
    ambiente->autoridade().definirRespostaInutilizacao(QStringLiteral("241"),
                                                       QStringLiteral("Um número da faixa já foi utilizado"));
    const QString recusada = s->NfeInutilizacao(QStringLiteral("24"), QStringLiteral("50"), QStringLiteral("60"),
                                                QStringLiteral("Números pulados na emissão de São Paulo"));
    EXPECT_EQ(recusada, QStringLiteral("241 - Rejeição: Um número da faixa já foi utilizado"));
}

TEST_F(EventosSefaz, DataHoraDoEventoSempreComFuso)
{
    // The offset must come from the date's own zone, here -10800 seconds written as -03:00, and
    // not from the machine's. UTC is written as +00:00, not as "Z".
    EXPECT_EQ(dataHoraComFuso(QDateTime(QDate(2024, 5, 10), QTime(9, 5, 1), QTimeZone(-3 * 3600))),
              QStringLiteral("2024-05-10T09:05:01-03:00"));
    EXPECT_EQ(dataHoraComFuso(QDateTime(QDate(2024, 5, 10), QTime(9, 5, 1), QTimeZone::utc())),
              QStringLiteral("2024-05-10T09:05:01+00:00"));
}

TEST_F(EventosSefaz, CartaDeCorrecaoRegistradaAssinadaValidaComFusoDeVeraoESequenciaRepetidaRecusada)
{
    QString nProt;
    const QString chave = autorizada(512, nProt);
    // The line break is deliberate: the request must carry a space in its place, which the
    // comparison with simplified() checks further down.
    const QString correcao = QStringLiteral("Onde se lê Rua São João, 12,\nleia-se Av. Goiânia, 120 - sala 3");
    // Daylight-saving time in Brasília: the letter is dated -02:00.
    const QString a = cliente()->GeraCCe(chave, QStringLiteral("1"), QStringLiteral("110110"),
                                         QStringLiteral("2014-10-20T10:15:00-02:00"), correcao);
    EXPECT_TRUE(a.startsWith(QLatin1String("135 - Evento registrado e vinculado a NF-e"))) << a.toStdString();
    // The $ ties the 15 digits to the end of the reply, where the protocol is expected.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Protocolo: \\d{15}$")).match(a).hasMatch()) << a.toStdString();

    const QByteArray pedido = ultimaMensagem();
    EXPECT_EQ(validarSchema(pedido, pastaSchemasEventos() + QStringLiteral("/envCCe_v1.00.xsd")).toStdString(), "");
    QString erro;
    EXPECT_TRUE(verificarAssinaturasDe(pedido, "evento", ambiente->ac().certificadoPem(), &erro)) << erro.toStdString();
    const DocumentoXml d = DocumentoXml::ler(pedido);
    const QString id = atributo(primeiroElemento(d.raiz(), "infEvento"), "Id");
    // The sequence given as "1" is padded to "01" inside the Id, while nSeqEvento below keeps it
    // as "1".
    EXPECT_EQ(id, QStringLiteral("ID110110") + chave + QStringLiteral("01"));
    EXPECT_EQ(id.size(), 54);
    // The date goes out exactly as given; turning it into another offset would name the same
    // instant but change the text.
    EXPECT_EQ(textoDoPrimeiro(d.raiz(), "dhEvento"), QStringLiteral("2014-10-20T10:15:00-02:00"));
    EXPECT_EQ(textoDoPrimeiro(d.raiz(), "nSeqEvento"), QStringLiteral("1"));
    // One line, as the layout admits it.
    EXPECT_EQ(textoDoPrimeiro(d.raiz(), "xCorrecao"), correcao.simplified());
    EXPECT_EQ(textoDoPrimeiro(d.raiz(), "xCondUso"), kCondicoesUsoCCe);

    // A correction letter's file begins with its event type, 110110, where a cancellation's begins
    // with the word "Cancelamento".
    const QString proc =
        pastaProcNFe() + QStringLiteral("/202405/110110-") + chave + QStringLiteral("-procEventoNfe.xml");
    ASSERT_TRUE(QFileInfo::exists(proc));
    const QByteArray conteudo = lerArquivo(proc);
    EXPECT_EQ(validarSchema(conteudo, pastaSchemasEventos() + QStringLiteral("/procCCeNFe_v1.00.xsd")), QString());
    EXPECT_TRUE(verificarAssinaturasDe(conteudo, "evento", ambiente->ac().certificadoPem(), &erro))
        << erro.toStdString();
    // Removed so that the last check means something: with the first letter's file still there, a
    // file written by the refused duplicate could not be told apart.
    QFile::remove(proc);

    // The same sequence again is a duplicate: refused, and no file is written.
    const QString repetida = cliente()->GeraCCe(chave, QStringLiteral("1"), QStringLiteral("110110"),
                                                QStringLiteral("2014-10-20T10:20:00-02:00"), correcao);
    EXPECT_TRUE(repetida.startsWith(QStringLiteral("573 - Rejeição"))) << repetida.toStdString();
    EXPECT_FALSE(QFileInfo::exists(proc));
}

TEST_F(EventosSefaz, CartaDeCorrecaoComDadosInvalidosNaoSaiDaMaquina)
{
    // A well-formed key is enough, since no NF-e needs to exist for a call that must stop before
    // the sending.
    const QString chave = QStringLiteral("35240511222333000181550010000005121000005120");
    const QString texto = QStringLiteral("Correção do endereço de entrega em São Paulo");
    // One field is wrong per row. The short text has 19 characters as typed and 12 once cleaned to
    // "curta demais", so a length check must look at the cleaned text to refuse it.
    struct Caso {
        const char* nome;
        QString sequencia, dhEvento, correcao;
    } casos[] = {
        {"sequência 21", QStringLiteral("21"), QStringLiteral("2014-06-10T15:30:12-03:00"), texto},
        {"sem fuso", QStringLiteral("1"), QStringLiteral("2014-06-10T15:30:12"), texto},
        {"texto curto depois de limpo", QStringLiteral("1"), QStringLiteral("2014-06-10T15:30:12-03:00"),
         QStringLiteral("  curta     demais ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_THROW(cliente()->GeraCCe(chave, c.sequencia, QStringLiteral("110110"), c.dhEvento, c.correcao),
                     ErroServico);
    }
    // The exceptions alone would not prove this: an error raised after the sending would look the
    // same to the loop above.
    EXPECT_TRUE(ambiente->autoridade().pedidos().isEmpty());
}

// The authority's schema takes the texts from the space to "ÿ" only: a dash, quotes or an
// emoji pasted into a justification or a correction is refused before anything is sent.
TEST_F(EventosSefaz, TextoComCaractereQueASefazRecusaNaoSaiDaMaquina)
{
    const QString chave = QStringLiteral("35240511222333000181550010000005121000005120");
    const struct {
        const char* texto;
        const char* caractere;
    } casos[] = {{"Pedido cancelado – o cliente de Goiânia desistiu", "–"},
                 {"Cliente pediu o “cancelamento” da venda", "“"},
                 {"Venda desfeita pelo cliente 😀 de São Paulo", "😀"}};
    // Returns the message of the refusal, or empty text when the call went through, so a missing
    // refusal appears as a failed comparison and not as an exception.
    const auto recusa = [](const std::function<void()>& chamada) {
        try {
            chamada();
        } catch (const ErroServico& e) {
            return e.descricao();
        }
        return QString();
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromUtf8(c.texto);
        // The message names the first refused character: the second row also has a closing quote,
        // but the opening one is expected. The emoji takes two QChar units and must appear whole,
        // not as half of the pair.
        const QString esperada = QStringLiteral("O texto tem o caractere \"") + QString::fromUtf8(c.caractere)
                                 + QStringLiteral("\", que a Sefaz não aceita: troque-o e envie de novo.");
        EXPECT_EQ(recusa([&] {
                      cliente()->NfeCancelamentoEvento(QStringLiteral("0000121"), chave, QStringLiteral("1"),
                                                       QStringLiteral("135240000000512"), texto);
                  }),
                  esperada);
        EXPECT_EQ(recusa([&] {
                      cliente()->GeraCCe(chave, QStringLiteral("1"), QStringLiteral("110110"),
                                         QStringLiteral("2024-05-10T15:30:12-03:00"), texto);
                  }),
                  esperada);
        // Voiding a range has no key or protocol, yet its justification must meet the same rule
        // with the same words as the other two calls.
        EXPECT_EQ(recusa([&] {
                      cliente()->NfeInutilizacao(QStringLiteral("24"), QStringLiteral("7"), QStringLiteral("9"), texto);
                  }),
                  esperada);
    }
    EXPECT_TRUE(ambiente->autoridade().pedidos().isEmpty());
}
