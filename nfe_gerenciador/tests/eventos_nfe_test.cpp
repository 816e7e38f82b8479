/*
 * Drives the NF-e manager's event routines (cancellation, voiding, consultation, hand control,
 * authorised parties) against a simulated authority and a test database, then compares what the
 * rows, files and answers became. A sale is created with its invoice already registered at the
 * authority, a request is sent through a service object, and the state before and after is reduced
 * to one text for comparison. The service is either the real component talking to the simulated
 * authority, a stub with a canned answer, or a wrapper that runs a step between the authority's
 * answer and the local writes. That gap is where the crash, settlement and lost-answer tests act.
 * Later tests carry the same rows on into numbering, the monthly summary and the Sintegra file.
 */
#include "common/globais.h"
#include "common/relogio.h"
#include "fiscal/demonstrativo_mensal.h"
#include "fiscal/sintegra.h"
#include "nfe/numeracao.h"
#include "nfe_gerenciador/cancelamento_nfe.h"
#include "nfe_gerenciador/cce_nfe.h"
#include "nfe_gerenciador/consulta_nfe.h"
#include "nfe_gerenciador/autorizados_nfe.h"
#include "nfe_gerenciador/controle_nfe.h"
#include "nfe_gerenciador/transmissao_nfe.h"
#include "nfe_gerenciador/inutilizacao_nfe.h"
#include "nfe_gerenciador/parametros_nfe.h"
#include "nfe_gerenciador/tests/base_nfe.h"
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/cliente.h"
#include "platform/nfe/servico/procnfe.h"
#include "platform/nfe/servico/teste/ambiente_teste.h"
#include "platform/nfe/servico/teste/assinatura_teste.h"
#include "platform/nfe/servico/eventos.h"
#include "platform/nfe/servico/xml_documento.h"
#include "platform/ui/dialogos_roteiro.h"
#include "platform/db/erro.h"
#include "schema/fixture/conexao_vigiada.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace nfegerenciador;
using namespace nfegerenciador::teste;

namespace {

// At 45 characters it is well above the 15 the checks demand, so tests that use it do not fail on
// length. The voiding test also expects it back unchanged in the Motivo column, accents included.
const QString kJustificativa = QStringLiteral("Venda desfeita a pedido do cliente de Goiânia");

// A service that answers one text, or fails as a time-out does.
class ServicoFixoEventos : public sefaz::Servico {
public:
    // With falhar set, both event calls throw and resposta is not used, which is why the time-out
    // cases pass an empty text.
    explicit ServicoFixoEventos(QString resposta, bool falhar = false) : resposta_(std::move(resposta)), falhar_(falhar)
    {}
    // The operations outside the two events give back nothing and leave chamadas alone, so a test
    // that depends on one of them needs the real component instead.
    QString NFeAutorizacao(const QString&) override { return {}; }
    QString NFeRetAutorizacao(const QString&) override { return {}; }
    QString NfeConsulta(const QString&) override { return {}; }
    QString DistribuicaoNFe(const QString&) override { return {}; }
    bool NFeDanfe(const QString&, const QString&, int, int) override { return false; }
    QString NfeStatusServico() override { return {}; }
    QString EnviaEmail(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString NfeCancelamentoEvento(const QString&, const QString&, const QString&, const QString&,
                                  const QString&) override
    {
        // Counted before the possible throw: an attempt that times out still counts as sent.
        ++chamadas;
        if (falhar_)
            throw sefaz::ErroServico(
                QStringLiteral("Tempo esgotado aguardando a resposta de https://nfe.fazenda.sp.gov.br"));
        return resposta_;
    }
    QString NfeInutilizacao(const QString&, const QString&, const QString&, const QString&) override
    {
        ++chamadas;
        if (falhar_) throw sefaz::ErroServico(QStringLiteral("Tempo esgotado"));
        return resposta_;
    }
    // Cancellations and voidings share this one counter. Zero after a call proves that the routine
    // refused before it reached the service for either event.
    int chamadas = 0;

private:
    QString resposta_;
    bool falhar_;
};

// Shared ground for the event tests: unit 7, one client, one product and a simulated authority.
// The helpers build sales on top of it, so a test picks its own transaction and invoice numbers
// and must not repeat them within its own run.
class EventosNFe : public BaseNFe {
protected:
    void SetUp() override
    {
        // The base comes first because the lines below already use the connection and the
        // registry.
        BaseNFe::SetUp();
        // Messages shown by the code under test go to this script instead of a window. A test that
        // provokes one must queue the expected text before the call that shows it.
        ui::definirDialogos(&roteiro);
        // Must be the unit used in the rows below and in vendaAutorizada: the manager's routines
        // work on the current unit, as the authorised parties test shows by switching it.
        janela.unidade = 7;
        ambiente = std::make_unique<sefaz::teste::AmbienteAutoridade>();
        ambiente->gravarRegistro(registro());
        // The same CNPJ as the unit prepared below. The Sintegra test expects it again in the
        // records of voided numbers.
        registro().gravar(QStringLiteral("nfe"), QStringLiteral("CNPJ"), QStringLiteral("11222333000181"));
        registro().gravar(QStringLiteral("nfe"), QStringLiteral("Serie"), QStringLiteral("1"));
        prepararUnidade(conexao(), 7, QStringLiteral("11222333000181"));
        inserirCliente(conexao(), klCliente, QStringLiteral("Comércio Goiânia Ltda"),
                       QStringLiteral("cliente@goiania.com.br"));
        // Product 1 is what the line inserted by vendaAutorizada refers to.
        executar(QStringLiteral(
            "INSERT INTO Produto (ProdutoID, Codigo, Descricao, UnidadeOperacionalID, CentroCustoID) VALUES (1, '1', "
            "'Café torrado', 7, 1)"));
    }
    void TearDown() override
    {
        // Undone in the reverse of SetUp. The dialogs must be detached here because the script is
        // a member of the fixture, and the registered pointer would outlive it.
        ambiente.reset();
        ui::definirDialogos(nullptr);
        BaseNFe::TearDown();
    }

    // An authorised sale with two open receivables and a line; its key and protocol.
    QString vendaAutorizada(long transacao, long numero, QString& protocolo)
    {
        // Sets up both sides of an authorised invoice, the authority's and the local one, under
        // the same key and protocol. Both must agree, since the authority refuses a cancellation
        // that quotes another protocol.
        sefaz::teste::DadosNFe d;
        d.numero = numero;
        const QString chave = ambiente->prepararNFe(d);
        // Nine fixed digits plus the number padded to six make the 15 that a protocol must have:
        // 321 gives 135240000000321.
        protocolo = QStringLiteral("135240000%1").arg(numero, 6, 10, QLatin1Char('0'));
        ambiente->autoridade().registrarAutorizada(chave, protocolo);
        // The stored procNFe fixes the place where the cancellation's event file is later looked
        // for.
        sefaz::gravarProcNFe(chave, ambiente->nfeAssinada(d), "<protNFe versao=\"3.10\"/>");
        inserirVenda(conexao(), transacao, 7, gdtDataTrabalho, 200);
        // The number is stored with six digits, 321 as 000321, and the invoice starts in situation
        // 19, the authorised one that a refused cancellation must leave in place.
        inserirNota(conexao(), transacao, 7, QString::number(numero).rightJustified(6, u'0'), chave, 19);
        // The authorisation protocol lives in ChaveSefaz, while the cancellation's goes to
        // ProtocoloCancelamento. The date in May 2024 is what puts the event file under 202405.
        executar(QStringLiteral("UPDATE NotaFiscal SET ChaveSefaz = ?, DataAutorizacao = ? WHERE TransacaoID = ?"),
                 {protocolo, QDate(2024, 5, 10), qlonglong(transacao)});
        // Title ids are the transaction times ten plus the instalment, so sale 500 owns 5001 and
        // 5002 and neighbouring sales cannot collide. Invoice 321 gives documents 321/1 and 321/2,
        // due in 30 and 60 days, 100 each against a sale of 200.
        for (int p = 1; p <= 2; ++p)
            executar(QStringLiteral(
                         "INSERT INTO Lancamento (LancamentoID, TransacaoID, SensoLancamentoID, SituacaoID, PessoaID, "
                         "PlanoContaID, TipoLancamentoID, NumeroDocumento, DataEmissao, DataVencimento, "
                         "ValorOriginal, ValorOriginalSaldo, UnidadeOperacionalID, CentroCustoID) VALUES "
                         "(?, ?, 1, 5, ?, 1, 1, ?, ?, ?, 100, 100, 7, 1)"),
                     {qlonglong(transacao * 10 + p), qlonglong(transacao), qlonglong(klCliente),
                      QStringLiteral("%1/%2").arg(numero).arg(p), gdtDataTrabalho, gdtDataTrabalho.addDays(30 * p)});
        // The line reuses the transaction's id as its own, which holds as long as a sale has a
        // single line. Two units at 100 give the sale's total of 200.
        executar(
            QStringLiteral(
                "INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, "
                "ValorUnitario, ValorTotal, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, 1, 2, 100, 200, 7, 1)"),
            {qlonglong(transacao), qlonglong(transacao)});
        return chave;
    }
    // The fourth value is the reason id. It is 1 here, so a test that must tell a chosen reason
    // from the usual one overwrites motivoId afterwards.
    PedidoCancelamento pedido(long transacao, const QString& chave, const QString& protocolo)
    {
        return {transacao, chave, protocolo, 1, kJustificativa, QStringLiteral("Cancelamento de NFe")};
    }
    // Goes through text and toInt, so a result that is no number comes out as 0. Queries on
    // nullable columns use COALESCE to say so openly.
    int contar(const QString& sql, const QVariantList& p = {}) { return texto(sql, p).toInt(); }
    // The portrait of a sale the authority cancelled with this protocol on the working date.
    static QString retratoCancelada(const QString& protocolo)
    {
        // Reads in the order of retrato: no titles, no lines, the sale in situation 13 with total
        // 0.0 and NF-e situation 2, then the invoice in situation 13 with protocol and date. The
        // date is the working date at the moment of this call, so it does not fit a test that has
        // moved that date since the cancellation.
        return QStringLiteral("0|0|13/0.0/2|13/%1/%2").arg(protocolo, gdtDataTrabalho.toString(Qt::ISODate));
    }
    // The consultation of a sale's NF-e, as the manager's job runs it.
    static ResultadoConsulta consultar(long t, const QString& chave)
    {
        // Carries just the key and the transaction. No reason is passed, so a reason found on the
        // row after a consultation must already have been there.
        DadosConsulta d;
        d.chave = chave;
        d.transacaoId = t;
        const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
        return msConsultar(*servico, d, 1);
    }
    // What a cancellation may change, as one text.
    QString retrato(long t)
    {
        // Four parts joined by bars: count of titles, count of lines, the sale, the invoice. A new
        // sale starts with 2|1|, which some tests check alone. COALESCE matters because joining a
        // NULL with || makes the whole part NULL, and a missing protocol would then hide the
        // situation beside it.
        const QVariantList p{qlonglong(t)};
        return texto(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), p) + u'|'
               + texto(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?"), p) + u'|'
               + texto(QStringLiteral("SELECT COALESCE(SituacaoID, 0) || '/' || ValorTotalTransacao || '/' || "
                                      "COALESCE(SituacaoNFeID, 0) FROM Transacao WHERE TransacaoID = ?"),
                       p)
               + u'|'
               + texto(QStringLiteral("SELECT SituacaoID || '/' || COALESCE(ProtocoloCancelamento, '-') || '/' || "
                                      "COALESCE(DataCancelamento, '-') FROM NotaFiscal WHERE TransacaoID = ?"),
                       p);
    }

    ui::DialogosRoteiro roteiro;
    std::unique_ptr<sefaz::teste::AmbienteAutoridade> ambiente;
};

} // namespace

// The complete good path: the authority registers the event, then the sale, titles, lines,
// invoice, audit rows and event file must all show it.
TEST_F(EventosNFe, CancelamentoRegistradoCancelaTransacaoTitulosELinhasNumaTransacaoAuditada)
{
    QString protocolo;
    const QString chave = vendaAutorizada(500, 321, protocolo);
    const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();

    const ResultadoCancelamento r = msCancelarNFe(*servico, pedido(500, chave, protocolo), 1);

    EXPECT_EQ(r.desfecho, DesfechoCancelamento::Cancelado) << r.resposta.toStdString();
    EXPECT_TRUE(r.gravado);
    EXPECT_TRUE(r.verde);
    // Two texts on two lines: the event's registration and the cancellation's approval.
    EXPECT_EQ(r.status, QStringLiteral("Evento registrado e vinculado a NF-e\nCancelamento de NF-e homologado"));
    // The cancellation has a protocol of its own, issued by the simulated authority, so the
    // expected value is read back from there and not taken from the sale.
    const QString cancelamento = ambiente->autoridade().protocoloCancelamento(chave);
    // Stops here on a missing protocol. Otherwise an empty text could be compared with an equally
    // empty column and agree.
    ASSERT_EQ(cancelamento.size(), 15);
    EXPECT_EQ(retrato(500), retratoCancelada(cancelamento));
    // The first 1 is the reason id from pedido, the second the cancelled flag.
    EXPECT_EQ(texto(QStringLiteral("SELECT MotivoID || '/' || Cancelado FROM NotaFiscal WHERE TransacaoID = 500")),
              QStringLiteral("1/1"));
    // One audit row per deleted title and one for the cancellation.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LogSistema WHERE IdLancamento IN (5001, 5002) AND "
                                    "AcaoUsuario = 'EXCLUSÃO'")),
              2);
    // IdLancamento holds the transaction's id for the cancellation row, but the title's id for the
    // deletions counted above.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LogSistema WHERE IdLancamento = 500 AND AcaoUsuario = "
                                    "'CANCELAMENTO'")),
              1);
    // The event file where the mail looks for it.
    const QString arquivo = arquivoEventoCancelamento(chave, QStringLiteral("10/05/2024"));
    // The folder comes from the authorisation date: 10/05/2024 leads to 202405.
    EXPECT_TRUE(arquivo.contains(QStringLiteral("/procNFe/202405/Cancelamento-"))) << arquivo.toStdString();
    // Authorised in the next month: the file is still found beside the NF-e's procNFe.
    EXPECT_EQ(arquivoEventoCancelamento(chave, QStringLiteral("03/06/2024")), arquivo);
    // An empty text from the validator means the file satisfies the event schema.
    const QByteArray proc = sefaz::teste::lerArquivo(arquivo);
    EXPECT_EQ(sefaz::teste::validarSchema(proc, sefaz::teste::pastaSchemasEventos()
                                                    + QStringLiteral("/procEventoCancNFe_v1.00.xsd")),
              QString());
}

// A cancellation at the authority is final, so the local rows may follow only a real registration.
// Four answers that are none must leave the sale exactly as it was.
TEST_F(EventosNFe, SoORegistroDoEventoCancelaLocalmente)
{
    // Holds a factory and not a service, so the object is built inside the loop after the case's
    // sale exists and no call count or state passes from one case to the next.
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<sefaz::Servico>()> servico;
        bool excecao;
    };
    // Only the first case reaches the simulated authority. The others answer with their own text
    // whatever is sent, so the wrong protocol below matters to the first alone.
    const Caso casos[] = {
        {"rejeição da autoridade", [] { return sefaz::criarServico(); }, false},
        {"tempo esgotado", [] { return std::make_unique<ServicoFixoEventos>(QString(), true); }, true},
        // An error text that ends in 15 digits is no registration.
        {"texto de erro",
         [] {
             return std::make_unique<ServicoFixoEventos>(QStringLiteral("Falha de comunicação 500 - 999999999999999"));
         },
         false},
        {"registro sem vínculo dentro de uma rejeição",
         [] {
             return std::make_unique<ServicoFixoEventos>(
                 QStringLiteral("Rejeição: Evento registrado, mas não vinculado a NF-e 135240000000001"));
         },
         false},
    };
    // Raised before use, so the cases run as sales 601 to 604 with invoices 1001 to 1004.
    long t = 600;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString protocolo;
        ++t;
        const QString chave = vendaAutorizada(t, 400 + t, protocolo);
        // Taken after the sale is complete, so a later difference can come only from the
        // cancellation attempt.
        const QString antes = retrato(t);
        // The authority knows another protocol: it refuses with 222.
        const PedidoCancelamento p = pedido(t, chave, QStringLiteral("135249999999999"));
        const std::unique_ptr<sefaz::Servico> s = c.servico();
        if (c.excecao) {
            // A time-out says nothing about whether the event was registered. It therefore reaches
            // the caller as an exception and is not reported as a refusal.
            EXPECT_THROW(msCancelarNFe(*s, p, 1), sefaz::ErroServico);
        } else {
            const ResultadoCancelamento r = msCancelarNFe(*s, p, 1);
            EXPECT_EQ(r.desfecho, DesfechoCancelamento::Recusado) << r.resposta.toStdString();
            EXPECT_FALSE(r.verde);
            EXPECT_FALSE(r.gravado);
        }
        EXPECT_EQ(retrato(t), antes);
        // Bound to the sale's own id, under which a cancellation would be audited. Deleted titles
        // would show in the portrait above.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LogSistema WHERE IdLancamento = ?"), {qlonglong(t)}), 0);
    }
}

// The authority holds the NF-e as cancelled (a cancellation whose local rows never
// came): the sale is cancelled here as a registered event cancels it.
TEST_F(EventosNFe, JaCanceladaNaAutoridadeCancelaAVendaComOProtocoloDela)
{
    QString protocolo;
    const QString chave = vendaAutorizada(700, 555, protocolo);
    // Changes the authority's side alone. The local invoice still stands as authorised, which is
    // the mismatch the routine has to repair.
    ambiente->autoridade().marcarCancelada(chave);
    const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();

    const ResultadoCancelamento r = msCancelarNFe(*servico, pedido(700, chave, protocolo), 1);

    EXPECT_EQ(r.desfecho, DesfechoCancelamento::JaCancelado) << r.resposta.toStdString();
    EXPECT_TRUE(r.verde);
    EXPECT_TRUE(r.gravado);
    // The stored protocol is that of the cancellation at the authority, not the authorisation
    // protocol sent in the request.
    EXPECT_EQ(retrato(700), retratoCancelada(ambiente->autoridade().protocoloCancelamento(chave)));
    EXPECT_EQ(texto(QStringLiteral("SELECT MotivoID || '/' || Cancelado FROM NotaFiscal WHERE TransacaoID = 700")),
              QStringLiteral("1/1"));

    // Cancelled on both sides: another try only confirms the protocol.
    const ResultadoCancelamento outra = msCancelarNFe(*servico, pedido(700, chave, protocolo), 1);
    // The second call is still reported as stored, but the count below stays at one audit row: a
    // repeat must not log the cancellation twice.
    EXPECT_EQ(outra.desfecho, DesfechoCancelamento::JaCancelado);
    EXPECT_TRUE(outra.gravado);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LogSistema WHERE IdLancamento = 700 AND AcaoUsuario = "
                                    "'CANCELAMENTO'")),
              1);
}

namespace {

// The real component, with a step run as soon as the authority answered the cancellation.
class ServicoComPasso : public sefaz::Servico {
public:
    // Takes ownership of the wrapped service. The step may be empty; a step that captures by
    // reference needs its variables to live as long as this object.
    ServicoComPasso(std::unique_ptr<sefaz::Servico> s, std::function<void()> depois)
        : s_(std::move(s)), depois_(std::move(depois))
    {}
    // Passed straight through. Only the cancellation is followed by the step, so a fault armed
    // there cannot disturb other operations.
    QString NFeAutorizacao(const QString& a) override { return s_->NFeAutorizacao(a); }
    QString NFeRetAutorizacao(const QString& a) override { return s_->NFeRetAutorizacao(a); }
    QString NfeConsulta(const QString& a) override { return s_->NfeConsulta(a); }
    QString DistribuicaoNFe(const QString& a) override { return s_->DistribuicaoNFe(a); }
    bool NFeDanfe(const QString& a, const QString& b, int c, int d) override { return s_->NFeDanfe(a, b, c, d); }
    QString NfeStatusServico() override { return s_->NfeStatusServico(); }
    QString EnviaEmail(const QString& a, const QString& b, const QString& c, const QString& d) override
    {
        return s_->EnviaEmail(a, b, c, d);
    }
    QString NfeCancelamentoEvento(const QString& a, const QString& b, const QString& c, const QString& d,
                                  const QString& e) override
    {
        // The order is the point of the class: when the step runs the authority has already
        // registered the event, but msCancelarNFe has not yet seen the answer or written its rows.
        // If the step throws, the answer is lost although the event stands.
        const QString r = s_->NfeCancelamentoEvento(a, b, c, d, e);
        // Calling an empty std::function would throw, hence the test.
        if (depois_) depois_();
        return r;
    }

private:
    std::unique_ptr<sefaz::Servico> s_;
    std::function<void()> depois_;
};

} // namespace

// The local rows fail at any of their statements after the authority registered the
// event (as a crash would leave them: nothing written): the sale stands as it was, and
// the next try, which the authority answers "already cancelled", cancels it whole.
TEST_F(EventosNFe, CancelamentoInterrompidoEmQualquerPassoTerminaNaNovaTentativa)
{
    // The statements of a clean local cancellation, counted once.
    int passos = 0;
    {
        // A trial run that does not fail measures how many statements there are to break. It keeps
        // the loop below in step with the routine when statements are added or removed.
        QString protocolo;
        const QString chave = vendaAutorizada(1100, 601, protocolo);
        schema::teste::VigiaDaConexao vigia;
        int antes = 0;
        // Marks how many statements had run when the authority answered. Those before it belong to
        // the checks made ahead of sending, and mid(antes) drops them from the count.
        ServicoComPasso s(sefaz::criarServico(), [&] { antes = int(vigia->passos.size()); });
        ASSERT_TRUE(msCancelarNFe(s, pedido(1100, chave, protocolo), 1).gravado);
        // BEGIN and COMMIT are left out, so the count covers the statements inside the
        // transaction.
        for (const QString& p : vigia->passos.mid(antes))
            if (p != QLatin1String("BEGIN") && p != QLatin1String("COMMIT")) ++passos;
    }
    // Guards the loop: were the watcher to record nothing, it would run zero times and the test
    // would pass without testing.
    ASSERT_GE(passos, 8);
    for (int n = 1; n <= passos; ++n) {
        SCOPED_TRACE(n);
        // n starts at 1, so the first sale is 1101 and does not touch the one used for counting.
        // The invoice numbers move along in the same way, from 602.
        const long t = 1100 + n;
        QString protocolo;
        const QString chave = vendaAutorizada(t, 601 + n, protocolo);
        const QString antes = retrato(t);
        {
            schema::teste::VigiaDaConexao vigia;
            // Armed inside the step and not before the call, so n counts from the authority's
            // answer and the checks made ahead of sending run undisturbed.
            ServicoComPasso s(sefaz::criarServico(), [&] { vigia->falharNoEnesimo(n); });
            roteiro.esperarMensagemContendo(QStringLiteral("falha simulada"));
            const ResultadoCancelamento r = msCancelarNFe(s, pedido(t, chave, protocolo), 1);
            // The outcome tells what happened at the authority and gravado what happened here.
            // Cancelado together with not stored is the state that asks for another try, and it
            // must not show as green.
            EXPECT_EQ(r.desfecho, DesfechoCancelamento::Cancelado);
            EXPECT_FALSE(r.gravado);
            EXPECT_FALSE(r.verde);
        }
        // A failure at statement n must also undo the n-1 before it. Deleted titles beside a sale
        // still standing would appear here.
        EXPECT_EQ(retrato(t), antes);
        // Read before the retry, so the final portrait proves that the protocol of the first,
        // registered event is the one stored.
        const QString cancelamento = ambiente->autoridade().protocoloCancelamento(chave);
        ASSERT_EQ(cancelamento.size(), 15);

        const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
        // The watcher went out of scope above, so this attempt meets no simulated fault.
        const ResultadoCancelamento r = msCancelarNFe(*servico, pedido(t, chave, protocolo), 1);
        EXPECT_EQ(r.desfecho, DesfechoCancelamento::JaCancelado) << r.resposta.toStdString();
        EXPECT_TRUE(r.gravado);
        EXPECT_TRUE(r.verde);
        EXPECT_EQ(retrato(t), retratoCancelada(cancelamento));
        EXPECT_EQ(texto(QStringLiteral("SELECT MotivoID FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(t)}),
                  QStringLiteral("1"));
    }
}

// A settlement recorded while the authority registered the event refuses the local rows;
// once it is reversed, the next try cancels the sale and its titles.
TEST_F(EventosNFe, BaixaGravadaDuranteOEnvioEsperaAEstornoEANovaTentativa)
{
    QString protocolo;
    const QString chave = vendaAutorizada(1200, 640, protocolo);
    const QString antes = retrato(1200);
    // The settlement arrives after the checks ahead of sending have passed and before the local
    // rows are written, so only a second check at writing time can notice it. Title 12002 is the
    // second instalment of sale 1200, document 640/2.
    ServicoComPasso s(sefaz::criarServico(), [&] {
        executar(QStringLiteral("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ValorOriginalBaixa) "
                                "VALUES (7, 12002, 40)"));
    });
    const ResultadoCancelamento r = msCancelarNFe(s, pedido(1200, chave, protocolo), 1);
    // The event was registered, so the outcome remains Cancelado even though the settled title
    // blocked the local part.
    EXPECT_EQ(r.desfecho, DesfechoCancelamento::Cancelado);
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.gravacao.mensagem, textoTituloComBaixa(QStringLiteral("640/2")));
    EXPECT_EQ(retrato(1200), antes);

    // Still settled: refused before anything is sent again.
    ServicoFixoEventos fixo(QStringLiteral("135 - Evento registrado e vinculado a NF-e. Protocolo: 135240000000009"));
    // The stub would have answered with a registration. NaoEnviado and zero calls therefore show
    // that the check ahead of sending stopped it.
    EXPECT_EQ(msCancelarNFe(fixo, pedido(1200, chave, protocolo), 1).desfecho, DesfechoCancelamento::NaoEnviado);
    EXPECT_EQ(fixo.chamadas, 0);

    executar(QStringLiteral("DELETE FROM LancamentoBaixas WHERE LancamentoBaixasID = 7"));
    const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
    const ResultadoCancelamento d = msCancelarNFe(*servico, pedido(1200, chave, protocolo), 1);
    // The authority registered the event on the first call, so the answer is now that it is
    // already cancelled, and the local part still completes with that protocol.
    EXPECT_EQ(d.desfecho, DesfechoCancelamento::JaCancelado);
    EXPECT_TRUE(d.gravado);
    EXPECT_EQ(retrato(1200), retratoCancelada(ambiente->autoridade().protocoloCancelamento(chave)));
}

// What would refuse the local rows (here a row that still points at a title) is found
// before the event is sent.
TEST_F(EventosNFe, RecusaDoPassoLocalEncontradaAntesDoEnvio)
{
    QString protocolo;
    const QString chave = vendaAutorizada(1300, 650, protocolo);
    const QString antes = retrato(1300);
    schema::teste::VigiaDaConexao vigia;
    // The fault sits on a statement of the local cancellation and is armed from the start. For it
    // to be met with nothing sent, the routine has to try that statement before it calls the
    // service.
    vigia->falharEm = QStringLiteral("DELETE FROM TransacaoProduto");
    // An integrity error stands for a row elsewhere that still refers to the one being deleted.
    vigia->tipoFalha = db::TipoErro::Integridade;
    roteiro.esperarMensagemContendo(QStringLiteral("falha simulada"));
    ServicoFixoEventos servico(
        QStringLiteral("135 - Evento registrado e vinculado a NF-e. Protocolo: 135240000000009"));
    const ResultadoCancelamento r = msCancelarNFe(servico, pedido(1300, chave, protocolo), 1);
    // Given back before the portrait is read, so the comparison queries run without the watcher.
    vigia.devolver();
    EXPECT_EQ(r.desfecho, DesfechoCancelamento::NaoEnviado);
    EXPECT_EQ(servico.chamadas, 0);
    // The trial of the local statements must leave no trace, also when one of them fails.
    EXPECT_EQ(retrato(1300), antes);
}

// The reason chosen is the one stored, a system reason too.
TEST_F(EventosNFe, CancelamentoGuardaOMotivoEscolhido)
{
    QString protocolo;
    const QString chave = vendaAutorizada(1400, 660, protocolo);
    PedidoCancelamento p = pedido(1400, chave, protocolo);
    // A negative id must survive as it is, neither refused nor replaced by the usual 1.
    p.motivoId = -2;
    const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
    ASSERT_TRUE(msCancelarNFe(*servico, p, 1).gravado);
    EXPECT_EQ(texto(QStringLiteral("SELECT MotivoID FROM NotaFiscal WHERE TransacaoID = 1400")), QStringLiteral("-2"));
}

TEST_F(EventosNFe, TituloComBaixaRecusaOCancelamentoAntesDeEnviar)
{
    QString protocolo;
    const QString chave = vendaAutorizada(800, 777, protocolo);
    // Title 8002 is the second instalment of sale 800, and so the message must name document
    // 777/2. One settled title is enough to refuse the whole sale.
    executar(QStringLiteral(
        "INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ValorOriginalBaixa) VALUES (1, 8002, 40)"));
    const QString antes = retrato(800);
    ServicoFixoEventos servico(
        QStringLiteral("135 - Evento registrado e vinculado a NF-e. Protocolo: 135240000000009"));
    const ResultadoCancelamento r = msCancelarNFe(servico, pedido(800, chave, protocolo), 1);

    EXPECT_EQ(r.desfecho, DesfechoCancelamento::NaoEnviado);
    EXPECT_EQ(r.gravacao.mensagem, textoTituloComBaixa(QStringLiteral("777/2")));
    // The refusal is told as a warning, since the clerk can act on it by reversing the settlement.
    EXPECT_EQ(r.gravacao.caixa, comum::Caixa::Aviso);
    EXPECT_EQ(servico.chamadas, 0);
    EXPECT_EQ(retrato(800), antes);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = 8002")), 1);
}

TEST_F(EventosNFe, UsuarioSemDireitoDeGravarNaoCancelaNaoInutilizaNemControla)
{
    QString protocolo;
    const QString chave = vendaAutorizada(900, 888, protocolo);
    const QString antes = retrato(900);
    // The stub would approve a voiding with 102, so empty tables at the end come from the missing
    // right and not from a refusal by the authority.
    ServicoFixoEventos servico(QStringLiteral("102 - Inutilização de número homologado. Protocolo: 135240000000010"));
    const QString recusa = QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários");
    // The last argument is the right to write: 0 here, 1 in the tests that expect rows.
    const ResultadoCancelamento cancelamento = msCancelarNFe(servico, pedido(900, chave, protocolo), 0);
    EXPECT_EQ(cancelamento.desfecho, DesfechoCancelamento::NaoEnviado);
    EXPECT_EQ(cancelamento.gravacao.mensagem, recusa);
    const ResultadoInutilizacao inutilizacao =
        msInutilizar(servico, QStringLiteral("24"), QStringLiteral("10"), QStringLiteral("12"), kJustificativa,
                     QStringLiteral("1"), 0);
    EXPECT_FALSE(inutilizacao.enviado);
    EXPECT_EQ(inutilizacao.recusa.mensagem, recusa);
    EXPECT_EQ(servico.chamadas, 0);

    // Starts from the stored values and fills in the text that situation 20 requires, so the
    // missing right is the reason left for the refusal.
    DadosControle d = mfLerControle(900);
    d.situacao = 20;
    d.retorno = QStringLiteral("Rejeição digitada à mão");
    // The control routines show their refusal in a dialog and return false, while the two calls
    // above return the text in their result. Each dialog is therefore queued just before its call.
    roteiro.esperarMensagem(recusa);
    EXPECT_FALSE(msGravarControle(900, d, chave, QStringLiteral("888"), 0));
    roteiro.esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    EXPECT_FALSE(msExcluirNotaControle(900, 0));
    EXPECT_EQ(retrato(900), antes);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NotaFiscalInutilizada")), 0);
    // A refused operation is not audited either, and the fixture's own inserts write nothing to
    // this table.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LogSistema")), 0);
}

TEST_F(EventosNFe, Inutilizacao102GravaAFaixaDaUnidadeELista)
{
    const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
    // The year is typed as a single digit. It is completed to 05 and stored as 2005, as the row
    // below shows.
    const ResultadoInutilizacao r = msInutilizar(*servico, QStringLiteral("5"), QStringLiteral("9"),
                                                 QStringLiteral("10"), kJustificativa, QStringLiteral("1"), 1);
    EXPECT_TRUE(r.status.startsWith(QLatin1String("102"))) << r.status.toStdString();
    EXPECT_TRUE(r.gravado);
    // The table keeps the numbers without padding, 9 and 10, while the listing further down gives
    // them six digits.
    EXPECT_EQ(texto(QStringLiteral(
                  "SELECT UnidadeOperacionalID || '/' || Ano || '/' || Serie || '/' || NumeroInicial || '/' || "
                  "NumeroFinal || '/' || Motivo FROM NotaFiscalInutilizada")),
              QStringLiteral("7/2005/1/9/10/") + kJustificativa);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LogSistema WHERE AcaoUsuario = 'INUTILIZAÇÃO'")), 1);
    const QList<FaixaInutilizada> lista = mfListarInutilizadas();
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].numeroInicial, QStringLiteral("000009"));
    EXPECT_EQ(lista[0].numeroFinal, QStringLiteral("000010"));
    // The listing puts one blank before the authority's text.
    EXPECT_EQ(lista[0].retorno, u' ' + r.status);

    // The same range again: the authority refuses and nothing more is stored.
    const ResultadoInutilizacao outra = msInutilizar(*servico, QStringLiteral("05"), QStringLiteral("10"),
                                                     QStringLiteral("10"), kJustificativa, QStringLiteral("1"), 1);
    EXPECT_TRUE(outra.status.contains(QStringLiteral("Rejeição"))) << outra.status.toStdString();
    EXPECT_FALSE(outra.gravado);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NotaFiscalInutilizada")), 1);
}

TEST_F(EventosNFe, ChecagensDaInutilizacaoEDoCancelamento)
{
    // The ends are compared as numbers. As texts "9" would come after "10" and this valid range
    // would be refused.
    EXPECT_EQ(mfConsistirFaixa(QStringLiteral("9"), QStringLiteral("10")), QString());
    EXPECT_EQ(mfConsistirFaixa(QStringLiteral("10"), QStringLiteral("9")),
              QStringLiteral("Número final não pode ser menor que o inicial"));
    // A range of one number is allowed.
    EXPECT_EQ(mfConsistirFaixa(QStringLiteral("7"), QStringLiteral("7")), QString());
    // Exactly 15 characters pass and 14 do not. The ã counts as one character: in UTF-8 bytes the
    // 14-character text of the next check would already measure 15.
    EXPECT_EQ(mfConsistirMotivoInutilizacao(QStringLiteral("São Paulo 12345")), QString());
    EXPECT_EQ(mfConsistirMotivoInutilizacao(QStringLiteral("São Paulo 1234")),
              QStringLiteral("Motivo deve ter no minimo 15 caracteres"));
    EXPECT_EQ(formatarAno(QStringLiteral("5")), QStringLiteral("05"));
    const QString chave(44, u'3');
    // Protocols of 14 and of 16 digits are both refused: the length must be exactly 15, unlike the
    // reason, which has just a minimum.
    EXPECT_EQ(mfConsistirTamanhosCancelamento(chave, QStringLiteral("13524000000001"), kJustificativa),
              QStringLiteral("Número do protocolo deve ter 15 digitos."));
    EXPECT_EQ(mfConsistirTamanhosCancelamento(chave, QStringLiteral("1352400000000123"), kJustificativa),
              QStringLiteral("Número do protocolo deve ter 15 digitos."));
    EXPECT_EQ(mfConsistirTamanhosCancelamento(chave.left(43), QStringLiteral("135240000000012"), kJustificativa),
              QStringLiteral("Código de acesso da nota deve ter 44 digitos."));
    EXPECT_EQ(mfConsistirTamanhosCancelamento(chave, QStringLiteral("135240000000012"),
                                              QStringLiteral("São Paulo 1234")),
              QStringLiteral("Motivo deve ter no minimo 15 caracteres"));
    EXPECT_EQ(mfConsistirTamanhosCancelamento(chave, QStringLiteral("135240000000012"),
                                              QStringLiteral("São Paulo 12345")),
              QString());
}

TEST_F(EventosNFe, ControleSemSituacaoGravaNulosApagaArquivosEExclusaoLiberaONumero)
{
    QString protocolo;
    const QString chave = vendaAutorizada(950, 123, protocolo);
    // Out of the authorised situation before the control is used, as a rejected invoice would be.
    executar(QStringLiteral("UPDATE NotaFiscal SET SituacaoID = 20 WHERE TransacaoID = 950"));
    const QString nfe =
        arquivos::juntarCaminho(pasta(), QStringLiteral("nfe/arquivos/NFe") + chave + QStringLiteral(".xml"));
    sefaz::teste::gravarArquivo(nfe, "<NFe/>");
    // Checked beforehand, for otherwise the later proof that the files are gone would also hold
    // for files that were never there.
    ASSERT_TRUE(QFileInfo::exists(sefaz::arquivoAssinado(chave)));
    ASSERT_TRUE(QFileInfo::exists(ambiente->arquivoLote(sefaz::teste::DadosNFe{})));

    DadosControle d = mfLerControle(950);
    // Situation 0 and an invalid date stand for empty fields and must reach the table as NULL, not
    // as 0 or an empty text.
    d.situacao = 0;
    d.dataAutorizacao = QDate();
    d.dataCancelamento = QDate(2024, 5, 11);
    d.protocoloCancelamento = QStringLiteral("135240000000077");
    ASSERT_TRUE(msGravarControle(950, d, chave, QStringLiteral("000123"), 1));
    // The words nulo and nula appear where the column is NULL. The cancellation's date and
    // protocol are kept although no time was given with them.
    EXPECT_EQ(texto(QStringLiteral(
                  "SELECT COALESCE(SituacaoID, 'nulo') || '/' || COALESCE(DataAutorizacao, 'nula') || '/' || "
                  "DataCancelamento || '/' || COALESCE(HoraCancelamento, 'nula') || '/' || ProtocoloCancelamento "
                  "FROM NotaFiscal WHERE TransacaoID = 950")),
              QStringLiteral("nulo/nula/2024-05-11/nula/135240000000077"));
    EXPECT_FALSE(QFileInfo::exists(nfe));
    EXPECT_FALSE(QFileInfo::exists(sefaz::arquivoAssinado(chave)));
    EXPECT_FALSE(QFileInfo::exists(ambiente->arquivoLote(sefaz::teste::DadosNFe{})));

    // Of the four situations tried, 20 alone allows the row to be deleted.
    EXPECT_FALSE(podeExcluirNota(18));
    EXPECT_FALSE(podeExcluirNota(19));
    EXPECT_FALSE(podeExcluirNota(21));
    EXPECT_TRUE(podeExcluirNota(20));
    // The delete itself refuses those states, whatever the window's button showed.
    for (const int s : {18, 19, 21}) {
        executar(QStringLiteral("UPDATE NotaFiscal SET SituacaoID = ? WHERE TransacaoID = 950"), {s});
        EXPECT_FALSE(msExcluirNotaControle(950, 1)) << s;
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal WHERE TransacaoID = 950")), 1) << s;
    }
    // Back to the situation that allows deletion, since the loop left the row in 21.
    executar(QStringLiteral("UPDATE NotaFiscal SET SituacaoID = 20 WHERE TransacaoID = 950"));
    ASSERT_TRUE(msExcluirNotaControle(950, 1));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal WHERE TransacaoID = 950")), 0);
    // Clearing the series on the sale goes with deleting the invoice row. Together they release
    // the number.
    EXPECT_EQ(texto(QStringLiteral("SELECT COALESCE(SerieNFID, 'nula') FROM Transacao WHERE TransacaoID = 950")),
              QStringLiteral("nula"));
    // One row for the accepted control change and one for the accepted deletion. The three refused
    // deletions add none, and the direct updates of this test are not audited.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LogSistema WHERE IdLancamento = 950")), 2);
}

TEST_F(EventosNFe, CamposExigidosPelaSituacaoDoControle)
{
    struct Caso {
        long situacao;
        const char* chave;
        const char* protocolo;
        const char* retorno;
        bool dataValida;
        CampoControle esperado;
    };
    // A case names the field expected to be missing. Row 1 has everything except a valid date; the
    // two rows of situation 20 differ only in the answer text, and neither has a protocol.
    // Situation 0 asks for nothing, even with all fields empty.
    const Caso casos[] = {
        {19, "1", "1", "Autorizado", false, CampoControle::DataAutorizacao},
        {17, "", "", "", true, CampoControle::Chave},
        {19, "1", "", "Autorizado", true, CampoControle::Protocolo},
        {20, "1", "", "", true, CampoControle::Retorno},
        {20, "1", "", "Rejeição", true, CampoControle::Nenhum},
        {0, "", "", "", false, CampoControle::Nenhum},
    };
    for (const Caso& c : casos) {
        DadosControle d;
        // The literals hold UTF-8, as in Rejeição, and must be decoded as such.
        d.chave = QString::fromUtf8(c.chave);
        d.protocolo = QString::fromUtf8(c.protocolo);
        d.retorno = QString::fromUtf8(c.retorno);
        EXPECT_EQ(mfCampoControleExigido(c.situacao, d, c.dataValida), c.esperado) << c.situacao;
    }
}

TEST_F(EventosNFe, AutorizadosDuplicidadePorUnidadeEDigitosVerificados)
{
    // The branch differs from the head office in the last six digits of the CNPJ and has a
    // configuration of its own, which lets the test tell a rule per unit from a global one.
    prepararUnidade(conexao(), klUnidadeFilial, QStringLiteral("11222333000262"), 1);
    inserirConfiguracao(conexao(), 7, 20, QStringLiteral("https://sp"));
    inserirConfiguracao(conexao(), klUnidadeFilial, 20, QStringLiteral("https://go"));
    const QString contador = QStringLiteral("11444777000161");
    // The current unit decides where the row goes and which rows count as repeated, so the test
    // switches it and back again.
    janela.unidade = klUnidadeFilial;
    ASSERT_GT(msInserirAutorizar({0, 2, contador, QStringLiteral("Contabilidade Goiânia Ltda")}, true, false), 0);

    // The same accountant for the head office: another unit's row does not count.
    janela.unidade = 7;
    EXPECT_FALSE(mfVerificarDuplicidadeAutorizar(contador, 0));
    // The two flags are the carrier and the seller, as the configuration checked below shows, and
    // they are stored for the unit together with the row.
    const long id = msInserirAutorizar({0, 2, contador, QStringLiteral("Contabilidade Goiânia Ltda")}, false, true);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(mfVerificarDuplicidadeAutorizar(contador, 0));
    EXPECT_FALSE(mfVerificarDuplicidadeAutorizar(contador, id)); // the edited row itself
    // The writers refuse the repetition themselves, whatever the window checked before.
    EXPECT_EQ(msInserirAutorizar({0, 2, contador, QStringLiteral("Contabilidade Paulista")}, true, true), 0);
    const long outro =
        msInserirAutorizar({0, 1, QStringLiteral("52998224725"), QStringLiteral("José Contador")}, false, true);
    ASSERT_GT(outro, 0);
    // Changing another row to a CNPJ already present is refused just like inserting it.
    EXPECT_FALSE(msAlterarAutorizar({outro, 2, contador, QStringLiteral("José Contador")}));
    EXPECT_TRUE(msExcluirAutorizar(outro));
    EXPECT_EQ(texto(QStringLiteral("SELECT AutXmlTransportador || '/' || AutXmlVendedor FROM ConfiguracaoNFe WHERE "
                                   "UnidadeOperacionalID = 7")),
              QStringLiteral("0/1"));
    // One row is left for unit 7: the second was deleted, and the branch's row for the same
    // accountant is not listed.
    ASSERT_EQ(mfListarAutorizados().size(), 1);
    EXPECT_EQ(mfListarAutorizados()[0].cpfCnpj, contador);

    struct Caso {
        int tipo;
        const char* numero;
        const char* nome;
        const char* mensagem;
    };
    // Covers type, length for the type, check digits and then the name, where a lone blank counts
    // as missing. For 529982247 the first sum is 295, remainder 9 by 11, digit 2; the second is
    // 347, remainder 6, digit 5. So 25 passes and 26 fails.
    const Caso casos[] = {
        {0, "11444777000161", "Contador", "Tipo de Pessoa deve ser selecionada."},
        {1, "11444777000161", "Contador", "CPF Invalido."},
        {2, "52998224725", "Contador", "CNPJ Invalido."},
        {2, "11444777000162", "Contador", "O campo \"C.N.P.J.\" está inválido."},
        {1, "52998224726", "João", "O campo \"C.P.F.\" está inválido."},
        {1, "52998224725", " ", "O campo \"Nome\" precisa ser informado."},
        {1, "52998224725", "João da Silva", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(mfConsistirAutorizar(c.tipo, QString::fromUtf8(c.numero), QString::fromUtf8(c.nome)),
                  QString::fromUtf8(c.mensagem))
            << c.numero;
}

TEST_F(EventosNFe, TransmissaoGravaSuaLinhaDeAuditoria)
{
    sefaz::teste::DadosNFe d;
    d.numero = 42;
    const QString chave = ambiente->prepararNFe(d);
    inserirVenda(conexao(), 990, 7, gdtDataTrabalho, 15);
    // Situation 17 is not yet authorised, so the invoice can still be transmitted.
    inserirNota(conexao(), 990, 7, QStringLiteral("000042"), chave, 17);
    const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
    const ResultadoTransmissao r = msTransmitir(*servico, 990, QStringLiteral("000042"), 1);
    // A true value says that the batch was accepted and the next step is to ask for its result.
    EXPECT_TRUE(r.consultaProcessamento) << r.resposta.toStdString();
    EXPECT_EQ(contar(
                  QStringLiteral("SELECT COUNT(*) FROM LogSistema WHERE IdLancamento = 990 AND AcaoUsuario = 'NFE'")),
              1);
}

TEST_F(EventosNFe, ImportacaoDoRegistroNaoTrazSenhaDeProxyEmClaro)
{
    executar(QStringLiteral("UPDATE Pessoa SET EmailNFeAutomatico = 1 WHERE PessoaID = 7"));
    // The password is written as plain text beside the other proxy values, so an import that
    // copied the whole group would bring it along.
    for (const auto& [nome, valor] :
         {std::pair{"ProxyHost", "proxy.goiania.com.br"}, std::pair{"ProxyPorta", "3128"},
          std::pair{"ProxyUsuario", "faturamento"}, std::pair{"ProxySenha", "senha-em-claro"}})
        registro().gravar(QStringLiteral("nfe"), QLatin1String(nome), QLatin1String(valor));
    CamposParametrosNFe c;
    // Filled beforehand on purpose: an empty field after the import proves that it was cleared and
    // not merely left alone.
    c.proxySenha = QStringLiteral("digitada");
    msImportarRegistro(c, registro());
    EXPECT_EQ(c.proxyServidor, QStringLiteral("proxy.goiania.com.br"));
    EXPECT_EQ(c.proxyUsuario, QStringLiteral("faturamento"));
    EXPECT_EQ(c.proxySenha, QString());
    EXPECT_EQ(c.ambiente, 2);
}

namespace {

// The machine's zone for one test.
class ZonaDaMaquina {
public:
    // The old value and whether there was one are both read before the body changes the variable.
    // An empty TZ and a missing one are different settings and cannot be told apart from the text
    // alone.
    explicit ZonaDaMaquina(const char* zona) : antes_(qgetenv("TZ")), tinha_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zona);
        // The C library keeps the zone it has read, so the new value takes effect for local times
        // only after this call.
        tzset();
    }
    ~ZonaDaMaquina()
    {
        if (tinha_)
            qputenv("TZ", antes_);
        else
            qunsetenv("TZ");
        tzset();
        // An invalid instant gives the program's clock back. Being in the destructor, it also runs
        // when a failed ASSERT leaves the test early.
        gfDefinirRelogio(QDateTime());
    }

private:
    QByteArray antes_;
    bool tinha_;
};

} // namespace

// The one routine of the instants: the machine's clock, whatever its zone, stated in
// the unit's zone.
TEST(InstanteNoFuso, RelogioDaMaquinaNoFusoDaUnidade)
{
    ZonaDaMaquina utc("UTC");
    const QDateTime agora(QDate(2024, 6, 3), QTime(2, 30, 15)); // the machine's local time, UTC here
    // The minute and second stay while the hour and possibly the day move: 02:30:15 less four
    // hours is 22:30:15 of 2 June, but less two hours is still 3 June.
    const struct {
        const char* fuso;
        const char* esperado;
    } casos[] = {{"-04:00", "2024-06-02T22:30:15-04:00"},
                 {"-03:00", "2024-06-02T23:30:15-03:00"},
                 {"-02:00", "2024-06-03T00:30:15-02:00"},
                 {"", "2024-06-03T02:30:15+00:00"},   // no zone: the machine's
                 {"3", "2024-06-03T02:30:15+00:00"}}; // not an offset: likewise
    for (const auto& c : casos)
        EXPECT_EQ(sefaz::dataHoraComFuso(sefaz::momentoNoFuso(agora, QLatin1String(c.fuso))), QLatin1String(c.esperado))
            << c.fuso;
    // The setting counts hours west of Greenwich, so a positive 4 becomes a negative offset. An
    // empty setting stays empty, which momentoNoFuso above takes as the machine's zone.
    EXPECT_EQ(sefaz::fusoDeHorasAOeste(QStringLiteral("4")), QStringLiteral("-04:00"));
    EXPECT_EQ(sefaz::fusoDeHorasAOeste(QString()), QString());
}

// With the machine in UTC and the unit in zone -4 (Manaus), the cancellation event
// states the real instant in the unit's zone; the voiding is dated by the unit's day.
TEST_F(EventosNFe, CancelamentoEInutilizacaoNoFusoDaUnidadeComAMaquinaEmUTC)
{
    // Lives to the end of the test. Its destructor restores the zone and also releases the clock
    // that is fixed further down.
    ZonaDaMaquina utc("UTC");
    // The unit's zone is given in two places, the registry and the unit's configuration row, and
    // both say 4.
    registro().gravar(QStringLiteral("nfe"), QStringLiteral("Fusohorario"), QStringLiteral("4"));
    executar(QStringLiteral("INSERT INTO ConfiguracaoNFe (UnidadeOperacionalID, FusoHorario) VALUES (7, 4)"));
    QString protocolo;
    const QString chave = vendaAutorizada(500, 321, protocolo);
    const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
    const QDateTime antes = QDateTime::currentDateTimeUtc();
    ASSERT_EQ(msCancelarNFe(*servico, pedido(500, chave, protocolo), 1).desfecho, DesfechoCancelamento::Cancelado);
    // The event is the latest request the simulated authority received, so its time is read from
    // the message as sent.
    const sefaz::DocumentoXml d = sefaz::DocumentoXml::ler(ambiente->autoridade().pedidos().last().mensagem);
    const QString dh = sefaz::textoDoPrimeiro(d.raiz(), "dhEvento");
    EXPECT_TRUE(dh.endsWith(QStringLiteral("-04:00"))) << dh.toStdString();
    const QDateTime instante = QDateTime::fromString(dh, Qt::ISODate);
    // Compares instants and not wall-clock texts. Writing the UTC time with -04:00 attached would
    // pass the check above but be 14400 seconds off here; 120 leaves room for a slow run.
    EXPECT_LE(qAbs(instante.secsTo(antes)), 120) << dh.toStdString();

    // 02:30 in UTC is still the 2nd in Manaus.
    gfDefinirRelogio(QDateTime(QDate(2024, 6, 3), QTime(2, 30)));
    // Dated by the fixed clock: 02:30 less four hours is 22:30 of the day before, hence the 2nd in
    // the row below.
    ASSERT_TRUE(msInutilizar(*servico, QStringLiteral("24"), QStringLiteral("330"), QStringLiteral("330"),
                             kJustificativa, QStringLiteral("1"), 1)
                    .gravado);
    EXPECT_EQ(texto(QStringLiteral("SELECT DataInutilizacao FROM NotaFiscalInutilizada")),
              QStringLiteral("2024-06-02"));
}

// What the cancellation and the voiding really write reaches the month's Sintegra file:
// the cancelled NF-e, whose lines the cancellation deleted, as "S", each voided number
// as "4", every value zero (record 50, Convênio ICMS 57/95: 46-51 number, 57-121 values,
// 122-125 rate, 126 situation), and neither gets records 51, 53 or 54.
TEST_F(EventosNFe, CanceladaEInutilizadasPeloProgramaChegamAoSintegra)
{
    // Fixed at midday of the working date, so the voided numbers fall in the month asked for
    // below.
    gfDefinirRelogio(QDateTime(gdtDataTrabalho, QTime(12, 0)));
    QString protocolo;
    const QString chave = vendaAutorizada(500, 321, protocolo);
    executar(QStringLiteral("UPDATE Transacao SET BairroID = 1010 WHERE TransacaoID = 500"));
    const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
    ASSERT_EQ(msCancelarNFe(*servico, pedido(500, chave, protocolo), 1).desfecho, DesfechoCancelamento::Cancelado);
    // With the lines gone, record 50 of the cancelled invoice has to come from the invoice row
    // itself. A query that starts from the lines would lose it.
    ASSERT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = 500")), 0);
    // One range of two numbers, 322 and 323, must yield two records. With the cancelled invoice
    // that makes the three expected below.
    ASSERT_TRUE(msInutilizar(*servico, QStringLiteral("24"), QStringLiteral("322"), QStringLiteral("323"),
                             kJustificativa, QStringLiteral("1"), 1)
                    .gravado);
    gfDefinirRelogio(QDateTime());

    fiscal::FiltroSintegra f;
    f.unidade = 7;
    // The first of the month, and then one month on less one day, which finds the last day
    // whatever the month's length.
    f.inicio = QDate(gdtDataTrabalho.year(), gdtDataTrabalho.month(), 1);
    f.fim = f.inicio.addMonths(1).addDays(-1);
    f.entradas = false;
    // Records 53 and 54 are asked for, so their absence at the end is a result and not just an
    // option left off.
    f.tipo53 = f.tipo54 = true;
    fiscal::ArquivoSintegra a;
    const comum::Resultado r = fiscal::gfMontarSintegra(f, a);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const QStringList r50 = a.registros.filter(QRegularExpression(QStringLiteral("^50")));
    ASSERT_EQ(r50.size(), 3) << a.texto().toStdString();
    // In the order the records come out. The voided numbers had no customer, so they carry the
    // unit's own CNPJ.
    const struct {
        const char *numero, *cnpj, *situacao;
    } casos[] = {{"000321", "33000167000101", "S"},
                 {"000322", "11222333000181", "4"},
                 {"000323", "11222333000181", "4"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(casos[i].numero);
        // The layout counts from 1 and mid from 0, so each start is one less: number 46-51 is
        // mid(45, 6), and the values 57-121 are mid(56, 65), since 121 - 57 + 1 = 65.
        EXPECT_EQ(r50[i].mid(2, 14), QLatin1String(casos[i].cnpj));
        EXPECT_EQ(r50[i].mid(45, 6), QLatin1String(casos[i].numero));
        EXPECT_EQ(r50[i].mid(56, 65), QString(65, u'0'));
        EXPECT_EQ(r50[i].mid(121, 4), QStringLiteral("0000"));
        EXPECT_EQ(r50[i].mid(125, 1), QLatin1String(casos[i].situacao));
    }
    // Positions 31-38 hold the date. A voided number has no issue date, so the day of the voiding
    // stands there.
    EXPECT_EQ(r50[1].mid(30, 8), gdtDataTrabalho.toString(QStringLiteral("yyyyMMdd")));
    for (const char* tipo : {"^51", "^53", "^54"})
        EXPECT_TRUE(a.registros.filter(QRegularExpression(QLatin1String(tipo))).isEmpty()) << tipo;
}

// The length rule counts the text as it is sent, blanks collapsed, for the three events.
TEST_F(EventosNFe, JustificativaContadaComoEnviada)
{
    const QString chave(44, u'3'), protocolo(15, u'1');
    // The last two rows are the limits of interest: "Erro de valor 1" has exactly 15 characters,
    // and the wide gap in the last one shrinks to a single blank, leaving 17.
    const struct {
        const char* texto;
        bool aceito;
    } casos[] = {{"Erro  de  valor", false},           // 15 typed, 13 sent
                 {"  Erro de valor do frete  ", true}, // blanks at the ends do not count
                 {"Erro\r\nde valor", false},          // a line break sent as one blank: 13
                 {"Erro de valor 1", true},
                 {"São Paulo       Goiânia", true}};
    for (const auto& c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(mfConsistirTamanhosCancelamento(chave, protocolo, t).isEmpty(), c.aceito);
        EXPECT_EQ(mfConsistirMotivoInutilizacao(t).isEmpty(), c.aceito);
        // Date and time are valid in all cases, so the result depends on the text alone.
        EXPECT_EQ(mfConsistirCCe(chave, QStringLiteral("20/10/2014"), QStringLiteral("10:00:00"), t).ok, c.aceito);
    }
}

// A character the authority's texts do not hold is told by the checks of the three windows,
// before their question.
TEST_F(EventosNFe, CaractereQueASefazNaoAceitaRecusadoNasChecagens)
{
    const QString chave(44, u'3'), protocolo(15, u'1');
    // Far longer than 15 characters, so the bullet is the reason for the refusal and not the
    // length.
    const QString texto = QStringLiteral("Erro de valor • frete cobrado a mais em Goiânia");
    const QString recusa =
        QStringLiteral("O texto tem o caractere \"•\", que a Sefaz não aceita: troque-o e envie de novo.");
    // The three windows must give the same sentence with the offending character quoted, so the
    // clerk knows what to replace.
    EXPECT_EQ(mfConsistirTamanhosCancelamento(chave, protocolo, texto), recusa);
    EXPECT_EQ(mfConsistirMotivoInutilizacao(texto), recusa);
    const comum::Resultado cce = mfConsistirCCe(chave, QStringLiteral("20/10/2014"), QStringLiteral("10:00:00"), texto);
    EXPECT_FALSE(cce.ok);
    EXPECT_EQ(cce.mensagem, recusa);
    // Accented letters are within the range.
    EXPECT_EQ(mfConsistirMotivoInutilizacao(QStringLiteral("Numeração saltada em São Paulo")), QString());
}

// The reason goes with the invoice row before the event is sent; a refusal met before
// anything left the machine gives the row its reason back, as a rejection does. After a
// service error the event may be registered, and the reason stays.
TEST_F(EventosNFe, RecusaAntesDoEnvioDevolveOMotivoDaNota)
{
    // motivoDepois is the reason expected on the row afterwards, with 0 for none.
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<sefaz::Servico>()> servico;
        const char* justificativa;
        bool semEnderecoDeEventos;
        long motivoDepois;
    };
    // The first two fail with nothing sent, so the reason is taken back. In the third the service
    // itself failed, the event may exist at the authority, and a later consultation needs the
    // reason to finish the sale.
    const Caso casos[] = {
        {"caractere que a Sefaz não aceita", [] { return sefaz::criarServico(); },
         "Venda desfeita • pedido do cliente de Goiânia", false, 0},
        {"sem o endereço do serviço de eventos", [] { return sefaz::criarServico(); },
         "Venda desfeita a pedido do cliente de Goiânia", true, 0},
        {"tempo esgotado", [] { return std::make_unique<ServicoFixoEventos>(QString(), true); },
         "Venda desfeita a pedido do cliente de Goiânia", false, 1},
    };
    // Kept so that the third case gets the address back after the second has blanked it.
    const QString endereco =
        registro().ler(QStringLiteral("nfe"), QStringLiteral("NfeRecepcaoEvento")).value_or(QString());
    long t = 650;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString protocolo;
        ++t;
        const QString chave = vendaAutorizada(t, 400 + t, protocolo);
        registro().gravar(QStringLiteral("nfe"), QStringLiteral("NfeRecepcaoEvento"),
                          c.semEnderecoDeEventos ? QString() : endereco);
        PedidoCancelamento p = pedido(t, chave, protocolo);
        p.justificativa = QString::fromUtf8(c.justificativa);
        // The simulated authority's request count must not move. In the third case it cannot,
        // because the stub answers in its place.
        const int pedidos = int(ambiente->autoridade().pedidos().size());
        const std::unique_ptr<sefaz::Servico> s = c.servico();
        // The three failures arrive as the same exception type, so a caller cannot tell from the
        // type whether the event may have been registered. The reason on the row records that
        // difference.
        EXPECT_THROW(msCancelarNFe(*s, p, 1), sefaz::ErroServico);
        EXPECT_EQ(contar(QStringLiteral("SELECT COALESCE(MotivoID, 0) FROM NotaFiscal WHERE TransacaoID = ?"),
                         {qlonglong(t)}),
                  c.motivoDepois);
        EXPECT_EQ(int(ambiente->autoridade().pedidos().size()), pedidos);
        const QString situacao = QStringLiteral("SELECT SituacaoID FROM NotaFiscal WHERE TransacaoID = ?");
        // Whatever happened to the reason, the invoice must still stand as authorised.
        EXPECT_EQ(contar(situacao, {qlonglong(t)}), 19);
    }
}

// Numbers voided at the authority are never offered nor taken: it refuses an NF-e of a
// voided number. Only the unit's ranges of the same series count.
TEST_F(EventosNFe, ProximoNumeroSaltaOsInutilizadosDaSerie)
{
    // Invoices 131 to 133 on sales 1631 to 1633 make 134 the next number before anything is
    // voided.
    for (long n = 131; n <= 133; ++n) {
        QString protocolo;
        vendaAutorizada(1500 + n, n, protocolo);
    }
    ASSERT_EQ(gfObterProximoNumeroNFe(QStringLiteral("1")), QStringLiteral("000000134"));
    const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
    ASSERT_TRUE(msInutilizar(*servico, QStringLiteral("24"), QStringLiteral("134"), QStringLiteral("136"),
                             kJustificativa, QStringLiteral("1"), 1)
                    .gravado);
    // Another series' and another unit's ranges right after do not count.
    executar(QStringLiteral("INSERT INTO NotaFiscalInutilizada (NotaFiscalInutilizadaID, UnidadeOperacionalID, Ano, "
                            "Serie, NumeroInicial, NumeroFinal) VALUES (50, 7, 2024, '2', 137, 140), "
                            "(51, -2, 2024, '1', 137, 140), (52, 7, 2024, '1', 138, 139)"));
    // The voided 134 to 136 are jumped and 137 is free. Ranges 50 and 51 contain 137 but belong to
    // another series and another unit; 52 belongs here but starts at 138.
    EXPECT_EQ(gfObterProximoNumeroNFe(QStringLiteral("1")), QStringLiteral("000000137"));
    inserirVenda(conexao(), 1700, 7, gdtDataTrabalho, 100);
    // A third argument of 0 asks for the next free number, while any other value is the number
    // typed by the clerk.
    EXPECT_EQ(gfReservarNumeroNFe(1700, QStringLiteral("1"), 0), 137);
    EXPECT_EQ(gfReservarNumeroNFe(1700, QStringLiteral("1"), 135), 137); // typed inside a voided range
    // A typed number that is free is taken as it is, even when it leaves a gap after 137.
    EXPECT_EQ(gfReservarNumeroNFe(1700, QStringLiteral("1"), 140), 140);
    // 137 taken: the next one jumps the voided 138-139 too.
    inserirNota(conexao(), 1700, 7, QStringLiteral("000137"), QString(), 17);
    EXPECT_EQ(gfObterProximoNumeroNFe(QStringLiteral("1")), QStringLiteral("000000140"));
}

// Two sales of the month, 2 x 50,00 each at ICMS 18 %, PIS 1,65 %, COFINS 7,6 % and ICMS-ST
// 5,00; one is cancelled through the manager. The month's summary counts the other alone:
// A = 100,00 + 5,00 of ST = 105,00; net revenue A - D = 105,00 - 5,00 = 100,00.
TEST_F(EventosNFe, CanceladaPeloGerenciadorNaoEntraNoDemonstrativoDoMes)
{
    QString chaves[2], protocolos[2];
    for (int i = 0; i < 2; ++i) {
        // Sales 1800 and 1801 with invoices 700 and 701, alike in every amount so that either
        // could stand for the other in the totals.
        const long t = 1800 + i;
        chaves[i] = vendaAutorizada(t, 700 + i, protocolos[i]);
        // The header's totals repeat what the line below adds up to: 2 x 50 = 100, ICMS 18, PIS
        // 1.65, COFINS 7.6. The sale is 100 + 5 of ST = 105.
        executar(QStringLiteral("UPDATE Transacao SET ValorTotalProdutos = 100, ValorTotalTransacao = 105, "
                                "ValorBaseCalculoICMS = 100, ValorTotalICMS = 18, TotalBasePIS = 100, TotalPIS = 1.65, "
                                "TotalBaseCOFINS = 100, TotalCOFINS = 7.6, TotalBaseCalculoICMSSubst = 120, "
                                "TotalICMSSubst = 5 WHERE TransacaoID = ?"),
                 {qlonglong(t)});
        executar(QStringLiteral("UPDATE TransacaoProduto SET NaturezaID = 900, Quantidade = 2, ValorUnitario = 50, "
                                "ValorTotal = 100, ValorBaseCalculoICMS = 100, ValorAliquotaICMS = 18, ValorICMS = 18, "
                                "PISBase = 100, PISAliquota = 1.65, PISValor = 1.65, COFINSBase = 100, "
                                "COFINSAliquota = 7.6, COFINSValor = 7.6, ValorBaseCalculoICMSSubst = 120, "
                                "ValorICMSSubst = 5 WHERE TransacaoID = ?"),
                 {qlonglong(t)});
    }
    executar(QStringLiteral("UPDATE Natureza SET TipoNatureza = 1 WHERE NaturezaID = 900"));
    const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
    // Cancelled after the amounts are set, so the routine has real tax totals to clear.
    ASSERT_TRUE(msCancelarNFe(*servico, pedido(1801, chaves[1], protocolos[1]), 1).gravado);

    const fiscal::DemonstrativoMensal d =
        fiscal::gfApurarDemonstrativoMensal(7, gdtDataTrabalho.month(), gdtDataTrabalho.year());
    // Had the cancelled sale counted, the figures would double: PIS 3.30 and sales 210.00, far
    // outside the tolerance.
    const struct {
        const char* figura;
        double valor, esperado;
    } casos[] = {{"débito de ICMS", d.debitoICMS, 18.00},
                 {"base do PIS", d.basePIS, 100.00},
                 {"PIS", d.valorPIS, 1.65},
                 {"base da COFINS", d.baseCOFINS, 100.00},
                 {"COFINS", d.valorCOFINS, 7.60},
                 {"ICMS-ST", d.icmsST, 5.00},
                 {"vendas", d.vendas, 105.00},
                 {"faturamento líquido", d.faturamentoLiquido(), 100.00}};
    for (const auto& c : casos) EXPECT_NEAR(c.valor, c.esperado, 0.001) << c.figura;
    // The cancelled sale itself keeps no tax total.
    EXPECT_EQ(texto(QStringLiteral("SELECT TotalPIS || '/' || TotalCOFINS || '/' || TotalICMSSubst || '/' || "
                                   "TotalBaseCalculoICMSSubst FROM Transacao WHERE TransacaoID = 1801")),
              QStringLiteral("0.0/0.0/0.0/0.0"));
}

// A cancellation cut short after the authority registered it is finished by the next
// consultation too, with the authority's cancellation protocol and the reason chosen.
TEST_F(EventosNFe, ConsultaDaNFeCanceladaNaAutoridadeConcluiOCancelamento)
{
    QString protocolo;
    const QString chave = vendaAutorizada(1900, 720, protocolo);
    executar(QStringLiteral("UPDATE NotaFiscal SET MotivoID = 1 WHERE TransacaoID = 1900"));
    {
        schema::teste::VigiaDaConexao vigia;
        // Armed after the authority's answer, so the event is registered and the local part breaks
        // at the update of the sale.
        ServicoComPasso s(sefaz::criarServico(),
                          [&] { vigia->falharEm = QStringLiteral("UPDATE Transacao SET SituacaoID"); });
        roteiro.esperarMensagemContendo(QStringLiteral("falha simulada"));
        ASSERT_FALSE(msCancelarNFe(s, pedido(1900, chave, protocolo), 1).gravado);
    }
    // Two titles and one line are still there: the interrupted attempt was undone as a whole, and
    // the consultation starts from a complete sale.
    ASSERT_EQ(retrato(1900).left(4), QStringLiteral("2|1|"));
    // The consultation alone must finish the work, with no second cancellation request from the
    // clerk.
    const ResultadoConsulta r = consultar(1900, chave);
    EXPECT_TRUE(r.resposta.contains(QStringLiteral("A NFe foi Cancelada.\nO cancelamento foi concluído no sistema")))
        << r.resposta.toStdString();
    EXPECT_EQ(retrato(1900), retratoCancelada(ambiente->autoridade().protocoloCancelamento(chave)));
    EXPECT_EQ(texto(QStringLiteral("SELECT MotivoID FROM NotaFiscal WHERE TransacaoID = 1900")), QStringLiteral("1"));
}

// Cancelled here and cancelled again (another workstation, or "Gravar" pressed again): the
// protocol and the date of the first stay; a new protocol is recorded only where none was.
TEST_F(EventosNFe, SegundoCancelamentoGuardaProtocoloEDataDoPrimeiro)
{
    const QString jaCancelada = QStringLiteral("218 - Rejeição: Cancelamento para NF-e já cancelada (Rejeição: "
                                               "Cancelamento para NF-e já cancelada)");
    // The first two cases differ in what the authority answers, the third in what the row already
    // holds. The new protocol is stored only in the third, where there was nothing to keep.
    const struct {
        const char* caso;
        bool semProtocoloGuardado;
        QString resposta;
        bool protocoloNovo; // the answer's protocol is the one stored afterwards
    } casos[] = {
        {"resposta sem protocolo", false, jaCancelada, false},
        {"resposta com outro protocolo", false, jaCancelada + QStringLiteral(". Protocolo: 135240000000077"), false},
        {"nenhum protocolo guardado", true, jaCancelada + QStringLiteral(". Protocolo: 135240000000077"), true},
    };
    const QDate primeiro = gdtDataTrabalho;
    long t = 2000;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The working date is global and the previous case moved it, so it is set back before the
        // next sale is created.
        gdtDataTrabalho = primeiro;
        QString protocolo;
        ++t;
        const QString chave = vendaAutorizada(t, 730 + int(t % 100), protocolo);
        const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
        ASSERT_TRUE(msCancelarNFe(*servico, pedido(t, chave, protocolo), 1).gravado);
        // Reproduces a sale cancelled here without a recorded protocol. The date of the first
        // cancellation stays on the row.
        if (c.semProtocoloGuardado)
            executar(QStringLiteral("UPDATE NotaFiscal SET ProtocoloCancelamento = NULL WHERE TransacaoID = ?"),
                     {qlonglong(t)});
        const QString guardado =
            texto(QStringLiteral("SELECT ProtocoloCancelamento FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(t)});

        // Three days later, so a second cancellation that rewrote the date would be visible.
        gdtDataTrabalho = primeiro.addDays(3);
        ServicoFixoEventos outra(c.resposta);
        const ResultadoCancelamento r = msCancelarNFe(outra, pedido(t, chave, protocolo), 1);
        EXPECT_EQ(r.desfecho, DesfechoCancelamento::JaCancelado);
        EXPECT_TRUE(r.gravado);
        // Written out here because retratoCancelada uses the current working date, which by now is
        // three days past the one that must have been kept.
        EXPECT_EQ(retrato(t), QStringLiteral("0|0|13/0.0/2|13/%1/%2")
                                  .arg(c.protocoloNovo ? QStringLiteral("135240000000077") : guardado,
                                       primeiro.toString(Qt::ISODate)));
    }
}

namespace {

// The component with the answer lost on the way back after the authority registered the event.
class ServicoRespostaPerdida : public ServicoComPasso {
public:
    // The throwing step runs after the real component has got its answer, so the event is
    // registered while the caller sees nothing but a time-out. ServicoFixoEventos differs in that
    // its failure leaves the authority untouched.
    ServicoRespostaPerdida()
        : ServicoComPasso(sefaz::criarServico(), [] {
              throw sefaz::ErroServico(QStringLiteral("Tempo esgotado aguardando a resposta de "
                                                      "https://nfe.fazenda.sp.gov.br"));
          })
    {}
};

} // namespace

// The answer of a registered cancellation never came back: the consultation that finds the NF-e
// cancelled finishes the sale with the reason the clerk chose; a refusal leaves the row's reason.
TEST_F(EventosNFe, ConsultaConcluiOCancelamentoComOMotivoEscolhido)
{
    QString protocolo;
    const QString chave = vendaAutorizada(2100, 760, protocolo);
    PedidoCancelamento p = pedido(2100, chave, protocolo);
    // Unlike the 1 that pedido gives, so finding 5 at the end cannot be a default.
    p.motivoId = 5;

    // A plain refusal comes first: it must take the reason back off the row, so the 5 found later
    // can come only from the attempt whose answer was lost.
    ServicoFixoEventos recusa(QStringLiteral("539 - Rejeição: Duplicidade de evento"));
    EXPECT_EQ(msCancelarNFe(recusa, p, 1).desfecho, DesfechoCancelamento::Recusado);
    EXPECT_EQ(texto(QStringLiteral("SELECT COALESCE(MotivoID, 0) FROM NotaFiscal WHERE TransacaoID = 2100")),
              QStringLiteral("0"));

    ServicoRespostaPerdida perdida;
    EXPECT_THROW((void)msCancelarNFe(perdida, p, 1), sefaz::ErroServico);
    // Nothing was cancelled locally yet. Of the attempt, the reason on the invoice row is what
    // remains for the consultation to use.
    ASSERT_EQ(retrato(2100).left(4), QStringLiteral("2|1|"));

    const ResultadoConsulta r = consultar(2100, chave);
    EXPECT_TRUE(r.resposta.contains(QStringLiteral("O cancelamento foi concluído no sistema")))
        << r.resposta.toStdString();
    EXPECT_EQ(retrato(2100), retratoCancelada(ambiente->autoridade().protocoloCancelamento(chave)));
    // The consultation received just the key and the transaction, so the 5 was read from the row,
    // where it was stored before the event was sent.
    EXPECT_EQ(texto(QStringLiteral("SELECT MotivoID FROM NotaFiscal WHERE TransacaoID = 2100")), QStringLiteral("5"));
}
