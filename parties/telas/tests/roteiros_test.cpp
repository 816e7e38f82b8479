// Delivery routes: the route stays on screen after its save, its districts are
// listed by the position typed, and a position is a whole number.
#include "parties/roteiro.h"
#include "parties/telas/frmRotei.h"
#include "schema/fixture/janela_teste.h"

#include "common/globais.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using namespace ui::teste;

class Roteiros : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        executar(QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) "
                                "VALUES (901, 'Goiânia', 17, 7)"));
        int id = 901;
        for (const char* b : {"Setor Bueno", "Setor Oeste", "Setor Marista"})
            executar(QStringLiteral("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) "
                                    "VALUES (?, ?, 901, 7)"),
                     {id++, QString::fromUtf8(b)});
    }
    frmRotei& abrir()
    {
        auto& f = ui::formulario<frmRotei>();
        mostrar(&f);
        return f;
    }
    long novaRota(frmRotei& f, const QString& nome)
    {
        f.SSTab1->setCurrentIndex(0);
        clicar(f.btnLimpar);
        f.cmbDescricao->setEditText(nome);
        confirmarGravacao();
        clicar(f.btnGravar);
        return f.roteiroCarregado();
    }
    void bairro(frmRotei& f, const char* nome, const QString& posicao, bool confirmar = true)
    {
        f.SSTab1->setCurrentIndex(1);
        processarEventos();
        f.cmbBairro->setEditText(QString::fromUtf8(nome).left(5));
        ASSERT_TRUE(escolherTexto(f.cmbBairro, QString::fromUtf8(nome) + QStringLiteral(" - Goiânia")));
        f.txtSequencia->setText(posicao);
        if (confirmar) confirmarGravacao();
        clicar(f.btnGravarBairro);
    }
    QStringList grade(const frmRotei& f)
    {
        QStringList linhas;
        for (int l = 1; l < f.grdBairro->linhas(); ++l)
            linhas << f.grdBairro->textoMatriz(l, 1) + QLatin1Char(' ') + f.grdBairro->textoMatriz(l, 2);
        return linhas;
    }
};

TEST_F(Roteiros, RotaOrdenaSeusBairrosPelaSequenciaGravadaComoNumero)
{
    frmRotei& f = abrir();
    EXPECT_FALSE(f.btnGravarBairro->isEnabled());
    const long rota = novaRota(f, QStringLiteral("Rota Sul"));
    ASSERT_GT(rota, 0);
    EXPECT_EQ(f.cmbDescricao->texto(), QStringLiteral("Rota Sul")); // the saved route stays
    EXPECT_EQ(texto(QStringLiteral("SELECT Observacao FROM Roteiro WHERE RoteiroID = ?"), {qlonglong(rota)}),
              QStringLiteral("."));
    EXPECT_TRUE(f.btnGravarBairro->isEnabled());

    bairro(f, "Setor Oeste", QStringLiteral("10"));
    bairro(f, "Setor Bueno", QStringLiteral(" 2 "));
    bairro(f, "Setor Marista", QStringLiteral("10"));
    EXPECT_EQ(grade(f), (QStringList{QStringLiteral("2 º Setor Bueno"), QStringLiteral("10 º Setor Oeste"),
                                     QStringLiteral("10 º Setor Marista")}));
    EXPECT_EQ(texto(QStringLiteral("SELECT typeof(Posicao) FROM RoteiroBairro WHERE RoteiroID = ? AND BairroID = 901"),
                    {qlonglong(rota)}),
              QStringLiteral("integer"));

    // A district once per route; on another route it is accepted.
    bairro(f, "Setor Bueno", QStringLiteral("4"), false);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
    const long outra = novaRota(f, QStringLiteral("Rota Norte"));
    bairro(f, "Setor Bueno", QStringLiteral("1"));
    EXPECT_EQ(grade(f), QStringList{QStringLiteral("1 º Setor Bueno")});

    // Changing a loaded district's position moves it and keeps it loaded.
    f.SSTab1->setCurrentIndex(0);
    f.cmbDescricao->setEditText(QStringLiteral("Rota S"));
    ASSERT_TRUE(escolherTexto(f.cmbDescricao, QStringLiteral("Rota Sul")));
    f.SSTab1->setCurrentIndex(1);
    processarEventos();
    clicarCelula(f.grdBairro, 0, 1);
    EXPECT_FALSE(f.btnExcluirBairro->isEnabled());
    clicarCelula(f.grdBairro, 1, 2);
    ASSERT_TRUE(f.btnExcluirBairro->isEnabled());
    const long carregado = f.bairroRoteiroCarregado();
    f.txtSequencia->setText(QStringLiteral("20"));
    confirmarGravacao();
    clicar(f.btnGravarBairro);
    EXPECT_EQ(grade(f).last(), QStringLiteral("20 º Setor Bueno"));
    EXPECT_EQ(f.bairroRoteiroCarregado(), carregado);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RoteiroBairro WHERE RoteiroID = ?"), {qlonglong(rota)}), 3);
    EXPECT_NE(outra, rota);
}

TEST_F(Roteiros, SequenciaSoAceitaNumeroInteiro)
{
    frmRotei& f = abrir();
    const long rota = novaRota(f, QStringLiteral("Rota Centro"));
    for (const char* s : {"1,5", "1e3", "&H1", "-1", "1.5"}) {
        SCOPED_TRACE(s);
        bairro(f, "Setor Oeste", QString::fromLatin1(s), false);
        EXPECT_TRUE(janela.rodape.trimmed().startsWith(QStringLiteral("O campo \"Sequência\" precisa ser")));
    }
    bairro(f, "Setor Oeste", QString(), false);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Sequência\" precisa ser informado."));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RoteiroBairro WHERE RoteiroID = ?"), {qlonglong(rota)}), 0);

    struct Caso {
        const char* texto;
        int posicao; // -1: no position
    } casos[] = {{"7", 7}, {" 12 ", 12}, {"007", 7}, {"999", 999}, {"1000", -1}, {"1,5", -1}, {"1e3", -1}, {"&H1F", -1}, {"+3", -1}, {"", -1}};
    for (const Caso& c : casos) {
        const auto p = pessoas::lerPosicao(QString::fromLatin1(c.texto));
        EXPECT_EQ(p.value_or(-1), c.posicao) << c.texto;
    }
}

TEST_F(Roteiros, RotaComBairrosSoSaiDepoisDeles)
{
    frmRotei& f = abrir();
    const long rota = novaRota(f, QStringLiteral("Rota Leste"));
    bairro(f, "Setor Oeste", QStringLiteral("1"));
    f.SSTab1->setCurrentIndex(0);
    confirmarExclusao();
    roteiro().esperarQualquerMensagem(); // the database refuses: districts still on it
    clicar(f.btnExcluir);
    EXPECT_EQ(f.roteiroCarregado(), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Roteiro WHERE RoteiroID = ?"), {qlonglong(rota)}), 1);

    f.cmbDescricao->setEditText(QStringLiteral("Rota L"));
    ASSERT_TRUE(escolherTexto(f.cmbDescricao, QStringLiteral("Rota Leste")));
    EXPECT_EQ(f.txtObservacao->text(), QString()); // the stored "." shows as nothing
    f.SSTab1->setCurrentIndex(1);
    processarEventos();
    clicarCelula(f.grdBairro, 1, 2);
    confirmarExclusao();
    clicar(f.btnExcluirBairro);
    EXPECT_EQ(f.grdBairro->linhas(), 1);
    f.SSTab1->setCurrentIndex(0);
    confirmarExclusao();
    clicar(f.btnExcluir);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Roteiro WHERE RoteiroID = ?"), {qlonglong(rota)}), 0);

    // A name in use is refused.
    novaRota(f, QStringLiteral("Rota Oeste"));
    clicar(f.btnLimpar);
    f.cmbDescricao->setEditText(QStringLiteral(" Rota Oeste "));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
}

} // namespace
