// The generation window as the NF-e hub shows it: the steps' pictures, the messages
// in one colour, the key, the answer to the hub, the user's own write right.
#include "nfe/telas/frmNFeValidar310.h"
#include "nfe/tests/apoio_nfe.h"

#include "common/globais.h"
#include "platform/ui/tag.h"
#include "schema/fixture/janela_teste.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

using nfe::teste::Cabecalho;
using nfe::teste::CenarioNFe;
using nfe::teste::Linha;

class JanelaGeracao : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        ambiente = std::make_unique<nfe::teste::AmbienteNFe>();
        cenario = std::make_unique<CenarioNFe>();
        const long natureza = cenario->natureza(QStringLiteral("5.102"), QStringLiteral("Venda"));
        Cabecalho c;
        c.pessoa = cenario->pessoa({QStringLiteral("Cliente de Goiânia Ltda"), 2, QStringLiteral("98765432000198"), QStringLiteral("101234567")});
        c.natureza = natureza;
        c.bairro = cenario->bairroGoiania();
        transacao = cenario->transacao(c);
        Linha l;
        l.produto = cenario->produto(QStringLiteral("P1"), QStringLiteral("Produto"));
        l.natureza = natureza;
        cenario->linha(transacao, l);
    }
    void TearDown() override
    {
        cenario.reset();
        ambiente.reset();
        TesteJanela::TearDown();
    }
    // What the hub does before it shows the window.
    frmNFeValidar310& abrir()
    {
        glParametro1 = transacao;
        glNumeroNFe = glParametro2 = 123;
        frmNFeValidar310& j = ui::formulario<frmNFeValidar310>();
        j.panTipoTransacao->setText(QStringLiteral("Saída"));
        ui::definirTag(j.panTipoTransacao, QStringLiteral("S"));
        j.panCliente->setText(QStringLiteral("CLIENTE DE GOIÂNIA LTDA"));
        j.panNFeSerie->setText(QStringLiteral("1"));
        j.panTransacao->setText(QString::number(transacao));
        j.panTipoEmissao->setText(QStringLiteral("NORMAL"));
        ui::definirTag(j.panTipoEmissao, QStringLiteral("1"));
        glNFeFinalidade = 1;
        gsNFeReferenciada.clear();
        gbRetorno = false;
        return j;
    }
    // Shown, and with a mark the user sees (an empty picture shows nothing).
    static QList<bool> visiveis(QLabel* const (&figuras)[5])
    {
        QList<bool> r;
        for (QLabel* f : figuras) r << (f->isVisible() && (!f->text().isEmpty() || !f->pixmap().isNull()));
        return r;
    }
    static bool vermelho(const frmNFeValidar310& j) { return j.txtRetorno->palette().color(QPalette::Text) == QColor(Qt::red); }

    std::unique_ptr<nfe::teste::AmbienteNFe> ambiente;
    std::unique_ptr<CenarioNFe> cenario;
    long transacao = 0;
};

TEST_F(JanelaGeracao, RodadaCompletaAoAtivarEContinuar)
{
    frmNFeValidar310& j = abrir();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Gerando e Validando Arquivo"));
    EXPECT_EQ(j.panNFe->text(), QStringLiteral("000123"));
    EXPECT_EQ(j.panHorario->text(), QStringLiteral("Horário Normal [-03:00]"));
    EXPECT_EQ(ui::tag(j.panHorario), QStringLiteral("-03:00"));
    ui::teste::mostrar(&j);
    EXPECT_EQ(visiveis(j.imgOK), (QList<bool>{true, true, true, true, true}));
    EXPECT_EQ(visiveis(j.imgErro), (QList<bool>{false, false, false, false, false}));
    EXPECT_EQ(j.txtRetorno->toPlainText().split(QLatin1Char('\n')).size(), 5);
    EXPECT_TRUE(j.txtRetorno->toPlainText().endsWith(QStringLiteral("Atualizado a base de dados com sucesso.")));
    EXPECT_FALSE(vermelho(j));
    EXPECT_EQ(j.panChave->text().size(), 44);
    EXPECT_TRUE(gbRetorno);
    EXPECT_EQ(numero(QStringLiteral("SELECT SituacaoID FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(transacao)}), 17);
    // A further activation does not run it again.
    j.ativar();
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM LogSistema")), 0);
    QPointer<frmNFeValidar310> viva(&j);
    j.btnProxima->click();
    ui::teste::processarEventos();
    EXPECT_FALSE(viva);
    EXPECT_TRUE(gbRetorno);
}

TEST_F(JanelaGeracao, AssinaturaRecusadaEmVermelhoECancelar)
{
    auto c = ambiente->configuracao;
    c.senhaCertificado = QStringLiteral("errada");
    nfe::gfDefinirFabricaServicoNFe([c] { return std::make_unique<nfeservice::NfeService>(c); });
    frmNFeValidar310& j = abrir();
    ui::teste::mostrar(&j);
    EXPECT_EQ(visiveis(j.imgOK), (QList<bool>{true, true, false, false, false}));
    EXPECT_EQ(visiveis(j.imgErro), (QList<bool>{false, false, true, false, false}));
    EXPECT_TRUE(vermelho(j));
    EXPECT_TRUE(j.txtRetorno->toPlainText().contains(QStringLiteral("Nota Fiscal Eletrônica NÃO FOI ASSINADA.")));
    EXPECT_FALSE(gbRetorno);
    gbRetorno = true;
    j.btnCancelar->click();
    EXPECT_FALSE(gbRetorno);
}

TEST_F(JanelaGeracao, DadosDoEmitenteAusentesMostramOErroDoPrimeiroPasso)
{
    CenarioNFe::executar(QStringLiteral("DELETE FROM PessoaEndereco WHERE PessoaID = 7"));
    frmNFeValidar310& j = abrir();
    roteiro().esperarMensagem(QStringLiteral("Erro ao obter os dados do contribuinte emissor"));
    ui::teste::mostrar(&j);
    EXPECT_EQ(visiveis(j.imgErro), (QList<bool>{true, false, false, false, false}));
    EXPECT_TRUE(j.txtRetorno->toPlainText().isEmpty());
    EXPECT_TRUE(j.panChave->text().isEmpty());
}

// The writes go with the right of the user's group on the NF-e hub's screen.
TEST_F(JanelaGeracao, GravaComODireitoDoGrupoDoUsuario)
{
    CenarioNFe::inserir(QStringLiteral("GrupoUsuario"), QStringLiteral("GrupoUsuarioID"),
                        {{QStringLiteral("GrupoUsuarioID"), 5}, {QStringLiteral("Descricao"), QStringLiteral("Faturamento")}});
    executar(QStringLiteral("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao) VALUES (123, 5, 0)"));
    glGrupoUsuarioID = 5;
    frmNFeValidar310& j = abrir();
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    ui::teste::mostrar(&j);
    EXPECT_TRUE(vermelho(j));
    EXPECT_FALSE(gbRetorno);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), 0);

    executar(QStringLiteral("UPDATE Tela_GrupoUsuario SET GravacaoExclusao = 1 WHERE GrupoUsuarioID = 5"));
    j.descarregar();
    frmNFeValidar310& outra = abrir();
    ui::teste::mostrar(&outra);
    EXPECT_TRUE(gbRetorno);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), 1);
}

} // namespace
