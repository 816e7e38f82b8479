#include "parties/telas/cadastros_diversos.h"
#include "parties/telas/frmHistObs.h"
#include "schema/fixture/janela_teste.h"

#include "common/globais.h"
#include "common/telas/alteracoes.h"
#include "platform/ui/combo.h"
#include "platform/ui/teste/tela.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>

using cadastros::CadastroSimples;

namespace {

struct Membro {
    const char* nome;
    const char* tabela;
    std::function<CadastroSimples&()> abrir;
    // Fills the member's extra fields so that a save passes its checks.
    std::function<void(CadastroSimples&)> preencher;
};

void nada(CadastroSimples&) {}

// A client for the place and project registers.
void escolherCliente(CadastroSimples& f)
{
    auto* c = static_cast<CadastroComCliente&>(f).cmbPessoa;
    ASSERT_TRUE(ui::teste::escolherTexto(c, QStringLiteral("Consumidor Final")));
}

const Membro membros[] = {
    {"frmEstCi", "EstadoCivil", []() -> CadastroSimples& { return ui::formulario<frmEstCi>(); }, nada},
    {"frmGraIn", "GrauInstrucao", []() -> CadastroSimples& { return ui::formulario<frmGraIn>(); }, nada},
    {"frmFunco", "Funcao", []() -> CadastroSimples& { return ui::formulario<frmFunco>(); }, nada},
    {"frmativi", "AtividadeComercial", []() -> CadastroSimples& { return ui::formulario<frmativi>(); }, nada},
    {"frmTOcor", "TipoOcorrencia", []() -> CadastroSimples& { return ui::formulario<frmTOcor>(); }, nada},
    {"frmEspecie", "Especie",
     []() -> CadastroSimples& {
         auto& f = ui::formulario<frmEspecie>();
         f.definirPermissaoOrigem(1);
         return f;
     },
     nada},
    {"frmPerio", "Periodicidade", []() -> CadastroSimples& { return ui::formulario<frmPerio>(); },
     [](CadastroSimples& f) { static_cast<frmPerio&>(f).txtNumeroDias->setText(QStringLiteral("10")); }},
    {"frmLocal", "Local", []() -> CadastroSimples& { return ui::formulario<frmLocal>(); }, escolherCliente},
    {"frmProje", "Projeto", []() -> CadastroSimples& { return ui::formulario<frmProje>(); }, escolherCliente},
    {"frmHistObs", "Historico", []() -> CadastroSimples& { return ui::formulario<frmHistObs>(); },
     [](CadastroSimples& f) { static_cast<frmHistObs&>(f).txtHistorico->setPlainText(QStringLiteral("  Texto  ")); }},
};

class CadastrosSimples : public schema::teste::TesteJanela {
protected:
    void gravarComo(CadastroSimples& f, const Membro& m, const QString& descricao)
    {
        f.cmbDescricao->setEditText(descricao);
        m.preencher(f);
        ui::teste::clicar(f.btnGravar);
    }
    void carregar(CadastroSimples& f, const QString& descricao)
    {
        f.cmbDescricao->setEditText(QString());
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, descricao));
    }
    long contarDescricao(const Membro& m, const char* d)
    {
        return numero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Descricao = ?").arg(QLatin1String(m.tabela)),
                      {QString::fromUtf8(d)});
    }
};

TEST_F(CadastrosSimples, CadaMembroIncluiRenomeiaRecusaDuplicadoEExclui)
{
    for (const Membro& m : membros) {
        SCOPED_TRACE(m.nome);
        CadastroSimples& f = m.abrir();
        ui::teste::mostrar(&f);
        EXPECT_EQ(f.objectName(), QLatin1String(m.nome));

        confirmarGravacao();
        gravarComo(f, m, QStringLiteral("  Alfa  "));
        EXPECT_EQ(contarDescricao(m, "Alfa"), 1);
        EXPECT_EQ(janela.rodape.trimmed(), QString()); // the clearing empties the status bar
        EXPECT_FALSE(f.btnExcluir->isEnabled());

        // The same text, even with blanks, is a duplicate.
        gravarComo(f, m, QStringLiteral("Alfa "));
        EXPECT_EQ(janela.rodape.trimmed(), f.objectName() == QLatin1String("frmativi")
                                               ? QStringLiteral("Atividade já existe no banco de dados central.")
                                               : QStringLiteral("Registro já existe no banco de dados central."));
        EXPECT_EQ(contarDescricao(m, "Alfa"), 1);

        f.btnLimpar->click();
        carregar(f, QStringLiteral("Alfa"));
        EXPECT_TRUE(f.btnExcluir->isEnabled());
        confirmarGravacao(); // its own row is no duplicate
        gravarComo(f, m, QStringLiteral("Beta"));
        EXPECT_EQ(contarDescricao(m, "Alfa"), 0);
        EXPECT_EQ(contarDescricao(m, "Beta"), 1);

        carregar(f, QStringLiteral("Beta"));
        confirmarExclusao();
        ui::teste::clicar(f.btnExcluir);
        EXPECT_EQ(contarDescricao(m, "Beta"), 0);
        f.descarregar();
    }
}

TEST_F(CadastrosSimples, TamanhoDaDescricaoETextoObrigatorio)
{
    auto& f = ui::formulario<frmEstCi>();
    ui::teste::mostrar(&f);
    gravarComo(f, membros[0], QString(31, QLatin1Char('x')));
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo Descrição deve conter até 30 caracteres."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstadoCivil"), 3);

    auto& h = ui::formulario<frmHistObs>();
    ui::teste::mostrar(&h);
    h.cmbDescricao->setEditText(QStringLiteral("Sem texto"));
    ui::teste::clicar(h.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Histórico\" precisa ser informado."));
}

// The number of days ends a contract's validity: typed with the Brazilian notation, and never
// below one day.
TEST_F(CadastrosSimples, PeriodicidadeComDiasInteirosDeUmParaCima)
{
    auto& f = ui::formulario<frmPerio>();
    ui::teste::mostrar(&f);
    const struct {
        const char* dias;
        const char* mensagem; // nullptr: saved
        long gravado;
    } casos[] = {
        {"30", nullptr, 30},
        {"1.000", nullptr, 1000},
        {"0", "Número de Dias deve ser maior do que Zero.", 0},
        {"-30", "Número de Dias deve ser maior do que Zero.", 0},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dias);
        const QString descricao = QStringLiteral("Período %1").arg(++n);
        f.btnLimpar->click();
        f.cmbDescricao->setEditText(descricao);
        f.txtNumeroDias->setText(QString::fromLatin1(c.dias));
        if (!c.mensagem) confirmarGravacao();
        ui::teste::clicar(f.btnGravar);
        if (c.mensagem) {
            EXPECT_EQ(janela.rodape.trimmed(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(numero("SELECT COUNT(*) FROM Periodicidade WHERE Descricao = ?", {descricao}), 0);
        } else {
            EXPECT_EQ(numero("SELECT NumeroDias FROM Periodicidade WHERE Descricao = ?", {descricao}), c.gravado);
        }
    }
}

TEST_F(CadastrosSimples, LinhasSoDeLeituraESituacaoEmUso)
{
    auto& a = ui::formulario<frmativi>();
    ui::teste::mostrar(&a);
    carregar(a, QStringLiteral("Diversos"));
    EXPECT_FALSE(a.btnGravar->isEnabled());
    EXPECT_FALSE(a.btnExcluir->isEnabled());
    a.btnLimpar->click();
    EXPECT_TRUE(a.btnGravar->isEnabled());

    // A marital state that a party uses: the database refuses, the form clears.
    conexao().executar("UPDATE Pessoa SET EstadoCivilID = 2 WHERE PessoaID = 1");
    auto& e = ui::formulario<frmEstCi>();
    ui::teste::mostrar(&e);
    carregar(e, QStringLiteral("Solteiro"));
    confirmarExclusao();
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro"));
    ui::teste::clicar(e.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstadoCivil WHERE EstadoCivilID = 2"), 1);
    EXPECT_EQ(e.idCarregado(), 0);
}

TEST_F(CadastrosSimples, RegraDaUnidadeGravaAUnidadeEAsListasMostramTodas)
{
    janela.unidade = -2;
    auto& a = ui::formulario<frmativi>();
    ui::teste::mostrar(&a);
    confirmarGravacao();
    gravarComo(a, membros[3], QStringLiteral("Comércio"));
    EXPECT_EQ(numero("SELECT UnidadeOperacionalID FROM AtividadeComercial WHERE Descricao = 'Comércio'"), -2);

    janela.unidade = 7;
    a.btnLimpar->click();
    carregar(a, QStringLiteral("Comércio")); // listed in the other unit too
    EXPECT_TRUE(a.btnExcluir->isEnabled());
}

// Leaving with a description typed and not saved asks first: "Cancelar" stays, "Não" leaves it
// unsaved, "Sim" saves it (with no second question) and leaves. A row only loaded asks nothing.
TEST_F(CadastrosSimples, SairComAlteracaoNaoGravadaPergunta)
{
    const QString pergunta = QString::fromUtf8(comum::ksPerguntaAlteracoes);
    auto& f = ui::formulario<frmEstCi>();
    ui::teste::mostrar(&f);
    ui::teste::substituirTexto(f.cmbDescricao, QStringLiteral("Separado de fato"));
    roteiro()
        .esperarMensagem(pergunta, ui::Resposta::Cancelar)
        .comBotoes(ui::Botoes::SimNaoCancelar)
        .comIcone(ui::Icone::Pergunta);
    ui::teste::clicar(f.btnSair);
    ASSERT_TRUE(f.carregado());
    roteiro().esperarMensagem(pergunta, ui::Resposta::Sim);
    QPointer<CadastroSimples> viva(&f);
    ui::teste::clicar(f.btnSair);
    EXPECT_FALSE(viva && viva->carregado());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstadoCivil WHERE Descricao = 'Separado de fato'"), 1);

    // Loaded and left as it was: no question.
    auto& g = ui::formulario<frmEstCi>();
    ui::teste::mostrar(&g);
    carregar(g, QStringLiteral("Separado de fato"));
    QPointer<CadastroSimples> outra(&g);
    ui::teste::clicar(g.btnSair);
    EXPECT_FALSE(outra && outra->carregado());

    // Renamed, then left without saving.
    auto& h = ui::formulario<frmEstCi>();
    ui::teste::mostrar(&h);
    carregar(h, QStringLiteral("Separado de fato"));
    ui::teste::substituirTexto(h.cmbDescricao, QStringLiteral("Desquitado"));
    roteiro().esperarMensagem(pergunta, ui::Resposta::Nao);
    h.close(); // the close box
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstadoCivil WHERE Descricao = 'Separado de fato'"), 1);
}

// "Sim" on a record its checks refuse keeps the window open with what they said.
TEST_F(CadastrosSimples, SairGravandoOQueNaoPassaFicaNaJanela)
{
    auto& f = ui::formulario<frmEstCi>();
    ui::teste::mostrar(&f);
    ui::teste::substituirTexto(f.cmbDescricao, QString(31, QLatin1Char('x')));
    roteiro().esperarMensagem(QString::fromUtf8(comum::ksPerguntaAlteracoes), ui::Resposta::Sim);
    ui::teste::clicar(f.btnSair);
    EXPECT_TRUE(f.carregado());
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo Descrição deve conter até 30 caracteres."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstadoCivil"), 3);
}

TEST_F(CadastrosSimples, SemPermissaoDeGravarNadaEGravado)
{
    auto& f = ui::formulario<frmEspecie>();
    f.definirPermissaoOrigem(0);
    ui::teste::mostrar(&f);
    confirmarGravacao();
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    gravarComo(f, membros[5], QStringLiteral("Caixa"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Especie WHERE Descricao = 'Caixa'"), 0);
}

} // namespace
