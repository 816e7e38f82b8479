// The contract documents' windows as a user drives them: the choice of the printed contract's
// side from the clauses tab, the contracts-and-objects and resource-allocation reports and the
// collection letter, each previewed into a PDF that is read back, with no work rows left.
#include "common/globais.h"
#include "contracts/aprovacao_contrato.h"
#include "contracts/carta_cobranca.h"
#include "contracts/configuracao_contrato.h"
#include "contracts/contrato.h"
#include "contracts/objetos_contrato.h"
#include "contracts/servicos.h"
#include "contracts/telas/frmCobra.h"
#include "contracts/telas/frmContr.h"
#include "contracts/telas/frmImpCto.h"
#include "contracts/telas/frmRelAR.h"
#include "contracts/telas/frmRelcon.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/relatorio_teste.h"
#include "transactions/tests/venda_teste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using ui::teste::clicar;

namespace {

// Fixture for the printed documents. The contract is created through the contract modules and not
// typed in a window: unit 7 in objects mode, three monthly installments and one object worth
// 300,00 a month. The tests load it by contrato.id and look for these same values in the windows
// and the PDF text.
class DocumentosTelas : public relatorios::teste::TesteRelatorio {
protected:
    void SetUp() override
    {
        TesteRelatorio::SetUp();
        dados = std::make_unique<transacoes::teste::DadosVenda>(conexao());
        dados->preparar(); // the working date is 01/03/2024
        executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
                 "(1, 'Unidade', 'UN', 7)");
        executar("INSERT INTO GrupoServico (GrupoServicoID, Descricao, UnidadeOperacionalID) VALUES (2, 'Locação', 7)");
        executar("INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao, UnidadeOperacionalID) "
                 "VALUES (5, 2, 'Equipamentos', 7)");
        contratos::Servico s;
        s.codigo = QStringLiteral("101");
        s.descricao = QStringLiteral("Locação de purificador");
        s.subGrupoId = 5;
        s.unidadeId = 1;
        s.naturezaId = dados->naturezas["5933"];
        s.centroCustoId = 1;
        s.tipoServicoId = 1;
        s.valor = 150;
        s.iss = 2;
        ASSERT_TRUE(contratos::gravarServico(s, 7, 1).ok);
        executar("INSERT INTO TipoObjeto (TipoObjetoID, Descricao, Campo01, Campo02, UnidadeOperacionalID) VALUES "
                 "(1, 'Purificador', 'Série', 'Modelo', 7)");
        // ObrigarJornadaTrabalho makes the working hours compulsory, which the clauses test needs
        // for its refusal.
        executar("INSERT INTO ConfiguracaoContrato (ConfiguracaoContratoID, GrupoTrabalho, ObrigarJornadaTrabalho) "
                 "VALUES (7, 1, 1)");
        contratos::Contrato c;
        c.clienteId = transacoes::teste::kCliente;
        c.nomeCliente = QStringLiteral("Cliente de São Paulo");
        c.vendedorId = transacoes::teste::kVendedor;
        c.periodicidadeId = 1;
        c.tipoLancamentoId = 3;
        c.centroCustoId = 1;
        c.parcelas = 3;
        // This date is looked for later as "10/04/2024" on the screens and as day 10 in the
        // printed contract.
        c.primeiraParcela = QDate(2024, 4, 10);
        // Falls in January, inside the period the contracts report is asked for.
        c.dataContrato = QDate(2024, 1, 15);
        c.inicioVigencia = QDate(2024, 3, 1);
        c.finalVigencia = QDate(2024, 3, 30);
        ASSERT_TRUE(contratos::msInserir(c, contratos::kGrupoObjetos, 1).ok);
        // Copied after the insertion, so the member carries the id the tests type into the
        // windows.
        contrato = c;
        contratos::ObjetoContrato o;
        o.tipoObjetoId = 1;
        o.servicoId = s.id;
        o.campos[0] = QStringLiteral("SN-0001");
        o.campos[1] = QStringLiteral("Modelo Ipê");
        o.instalacao = QDate(2024, 4, 2);
        o.valorUnitario = 150;
        o.quantidade = 2;
        // The totals are worked out before the object is saved: 150 x 2 = 300, the monthly value
        // the report and the letter show.
        contratos::calcularTotaisObjeto(o);
        ASSERT_TRUE(contratos::gravarObjeto(c, o, 1).ok);
    }

    // Opens a window of the given class, shows it and activates it, in that order, and returns the
    // platform's own instance.
    template <class F>
    F& abrir()
    {
        auto& f = ui::formulario<F>();
        ui::teste::mostrar(&f);
        f.ativar();
        return f;
    }

    // Adds up the rows of the three tables the reports use while they run. Counts cannot be
    // negative, so a result of 0 proves that all three are empty.
    long linhasTrabalho()
    {
        return numero("SELECT (SELECT COUNT(*) FROM RelatorioContrato) + (SELECT COUNT(*) FROM RelatorioAlocacao) + "
                      "(SELECT COUNT(*) FROM RelatorioCobranca)");
    }

    std::unique_ptr<transacoes::teste::DadosVenda> dados;
    contratos::Contrato contrato;
};

// Works through the clauses tab: hours refused, hours saved, a print given up and then both sides
// of the contract printed. The saved texts are what the PDF is searched for, so the save must come
// before the prints.
TEST_F(DocumentosTelas, AbaDeClausulasGravaEImprimeOLadoEscolhido)
{
    auto& f = abrir<frmContr>();
    // setText only fills the box; the button next to it loads the contract.
    f.txtNumero->setText(QString::number(contrato.id));
    clicar(f.bntRaioNumero);
    f.SSTab1->definirAbaAtual(frmContr::kClausulas);
    // The panel's text starts with a space and is in capitals, both part of the comparison.
    EXPECT_EQ(f.panClausulaCliente->text().toStdString(), " CLIENTE DE SÃO PAULO");
    EXPECT_EQ(f.panCliausulaPrimeiraParcela->text(), "10/04/2024");

    // The Saturday box filled in its first time only: the weekday message, the Saturday label in red.
    f.txtJornada[0]->definirTexto(QStringLiteral("08:00 às 18:00"));
    f.txtJornada[1]->definirTexto(QStringLiteral("08:00"));
    f.txtJornada[2]->definirTexto(QStringLiteral("09:00 às 13:00"));
    clicar(f.btnGravarClausulas);
    EXPECT_EQ(janela.textoRodape().trimmed(), contratos::ksJornadaObrigatoria);
    EXPECT_EQ(f.lblJornada[1]->palette().color(QPalette::WindowText), QColor(Qt::red));
    // COALESCE turns a null into an empty text, so the check holds for either and shows that the
    // refused hours were not stored.
    EXPECT_TRUE(texto("SELECT COALESCE(JornadaSabado, '') FROM Contrato").isEmpty());

    // Completing the Saturday hours is enough for the save to pass; the other two boxes keep what
    // was typed.
    f.txtJornada[1]->definirTexto(QStringLiteral("08:00 às 12:00"));
    f.txtControleInterno->setText(QStringLiteral("CI-77"));
    f.txtClausulas->setPlainText(QStringLiteral("Manutenção mensal em São Paulo."));
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
    clicar(f.btnGravarClausulas);
    EXPECT_EQ(texto("SELECT JornadaSegundaSexta || '|' || JornadaSabado || '|' || JornadaDomingoFeriado || '|' || "
                    "ControleInterno || '|' || Clausulas FROM Contrato"),
              "08:00 às 18:00|08:00 às 12:00|09:00 às 13:00|CI-77|Manutenção mensal em São Paulo.");

    // "&Sair" in the choice, then yes: nothing prints.
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& e = static_cast<frmImpCto&>(d);
            ui::teste::mostrar(&e);
            EXPECT_EQ(e.windowTitle(), gsUsuarioBD);
            // Button 1 leaves the choice and button 0, used further down, goes on to print.
            clicar(e.btnOpcao[1]);
            return 0;
        },
        QStringLiteral("frmImpCto"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    clicar(f.btnImprimirClausulas);
    // Nothing left in the script proves that both the choice window and the question did appear.
    EXPECT_EQ(roteiro().pendentes(), 0);

    // The checks above need no PDF, so the text extraction tool is asked for only from here on.
    EXIGIR_PDFTOTEXT();
    // Option 0 prints the contract and option 1 its annex. The marks tie the print to earlier
    // data: the Saturday hours and the clause saved above, day 10 from the first installment, and
    // the object's model.
    for (const auto& [opcao, marcas] :
         {std::pair{0, QStringList{"SERVIÇO MENSAL CONTRATADO", "De Sabados das 08:00 às 12:00",
                                   "Manutenção mensal em São Paulo.", "no dia 10 de cada mês."}},
          std::pair{1, QStringList{"ANEXO DO CONTRATO", "Relação de Bens", "Modelo Ipê", "CI-77"}}}) {
        roteiro().esperarModal(
            [opcao](QDialog& d) {
                auto& e = static_cast<frmImpCto&>(d);
                ui::teste::mostrar(&e);
                e.optOpcao[size_t(opcao)]->setChecked(true);
                clicar(e.btnOpcao[0]);
                return 1;
            },
            QStringLiteral("frmImpCto"));
        // Each side goes to a file of its own, so the second round cannot read the first one's
        // text. The print is awaited before the click that starts it.
        const QString caminho = esperarImpressao(QStringLiteral("contrato%1.pdf").arg(opcao));
        clicar(f.btnImprimirClausulas);
        const QString t = textoPdf(caminho);
        // A failure shows the missing mark and the whole text of the PDF.
        for (const QString& m : marcas) EXPECT_TRUE(t.contains(m)) << m.toStdString() << '\n' << t.toStdString();
    }
}

// Prints the contracts report for January and reads it back. The contract's date, 15/01/2024, lies
// between the two limits, so its client and object must be listed.
TEST_F(DocumentosTelas, ContratosEObjetosNoPeriodo)
{
    EXIGIR_PDFTOTEXT();
    auto& f = abrir<frmRelcon>();
    // With the first option, the default, the client plays no part and the combo stays disabled.
    EXPECT_TRUE(f.optTipo[0]->isChecked());
    EXPECT_FALSE(f.cmbCliente->isEnabled());
    f.txtDataInicial->definirTexto(QStringLiteral("01/01/2024"));
    f.txtDataFinal->definirTexto(QStringLiteral("31/01/2024"));
    const QString caminho = esperarImpressao(QStringLiteral("relcon.pdf"));
    clicar(f.btnImprimir);
    const QString t = textoPdf(caminho);
    for (const char* m : {"Relatório de Contratos e Objetos", "Cliente de São Paulo", "SN-0001", "300,00",
                          "Filtro: Data do Contrato - Período entre: 01/01/2024 e 31/01/2024"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(m))) << m << '\n' << t.toStdString();
    // The report's working rows must be gone once it has been printed.
    EXPECT_EQ(linhasTrabalho(), 0);
}

// Prints the allocation report with its default option and looks for the resource added here.
TEST_F(DocumentosTelas, AlocacaoDeRecursosComAUnidadeNoTitulo)
{
    EXIGIR_PDFTOTEXT();
    // Class 3 makes this person a resource, so she is listed although the test allocates her to
    // nothing.
    dados->pessoa(301, 1, "Ana de Goiânia", "52998224725", "", {3}, 0);
    auto& f = abrir<frmRelAR>();
    EXPECT_TRUE(f.optCliente[0]->isChecked());
    const QString caminho = esperarImpressao(QStringLiteral("relar.pdf"));
    clicar(f.btnImprimir);
    const QString t = textoPdf(caminho);
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Alocações de Recursos - "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Ana de Goiânia"))) << t.toStdString();
    EXPECT_EQ(linhasTrabalho(), 0);
}

TEST_F(DocumentosTelas, AlocacaoDeRecursosFechadaReabreOsRelatoriosFiscais)
{
    const char* const menus[] = {"mnuRelatorioVendas", "mnuRelPrestacao",     "mnuRelVendaPrestacao",
                                 "mnuRelOutrasSaidas", "mnuRelatorioEntrada", "mnuRelOutrasEntradas"};
    // The menus are turned off by hand first, so finding them enabled at the end can only be the
    // effect of closing the window.
    for (const char* m : menus) janela.habilitarMenu(QLatin1String(m), false);
    auto& f = abrir<frmRelAR>();
    // Opening the window leaves them disabled; the change comes with "&Sair".
    for (const char* m : menus) EXPECT_FALSE(janela.menuHabilitado(QLatin1String(m))) << m;
    clicar(f.btnSair);
    for (const char* m : menus) EXPECT_TRUE(janela.menuHabilitado(QLatin1String(m))) << m;
}

// The letter can be printed only once a contract has been found and a valid month is given. The
// test goes through both refusals before the print that succeeds.
TEST_F(DocumentosTelas, CartaDeCobrancaDoContratoFaturado)
{
    auto& f = abrir<frmCobra>();
    EXPECT_FALSE(f.btnImprimir->isEnabled());
    EXPECT_EQ(f.txtCabecalho->text(), contratos::ksCabecalhoCobranca);
    // The default start is thirty days before the working date: 01/03/2024 less 30 days is
    // 31/01/2024.
    EXPECT_EQ(f.txtDataVendaInicial->texto(), "31/01/2024");
    f.txtNumero->setText(QStringLiteral("999"));
    clicar(f.bntRaioNumero);
    // An unknown number is reported in the footer and leaves printing disabled.
    EXPECT_EQ(janela.textoRodape().trimmed(), "O Contrato número 999 não existe no Banco de Dados.");
    EXPECT_FALSE(f.btnImprimir->isEnabled());

    f.txtNumero->setText(QString::number(contrato.id));
    clicar(f.bntRaioNumero);
    ASSERT_TRUE(f.btnImprimir->isEnabled());
    EXPECT_EQ(f.lblCliente->text().toStdString(), "CLIENTE DE SÃO PAULO");
    EXPECT_EQ(f.lblValorMensal->text(), "300,00");
    EXPECT_EQ(f.lblPrimeiraParcela->text(), "10/04/2024");

    // There is no month 13. The box accepts the text, and the refusal comes only when printing is
    // asked for.
    f.txtReferencia->definirTexto(QStringLiteral("13/2024"));
    clicar(f.btnImprimir);
    EXPECT_EQ(janela.textoRodape().trimmed(), contratos::ksReferenciaInvalida);

    EXIGIR_PDFTOTEXT();
    // Month 04 is written out in the letter as "abril/2024".
    f.txtReferencia->definirTexto(QStringLiteral("04/2024"));
    f.txtAnotacao->setPlainText(QStringLiteral("Pagamento em Goiânia"));
    const QString caminho = esperarImpressao(QStringLiteral("carta.pdf"));
    clicar(f.btnImprimir);
    const QString t = textoPdf(caminho);
    for (const char* m : {"CLIENTE DE SÃO PAULO", "Mês de Competência: abril/2024", "CONTRATO - Nota(s) Fiscal(is)",
                          "INSTALAÇÃO", "Pagamento em Goiânia", "Resumo Financeiro"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(m))) << m << '\n' << t.toStdString();
    EXPECT_EQ(linhasTrabalho(), 0);
    // Printing must also leave no transaction open on the shared connection.
    EXPECT_FALSE(goConexao->emTransacao());
}

} // namespace
