// A database error no window caught ends the event's handler, not the program: what it left
// open is rolled back before its text is shown, and the next event is delivered as usual.
#include "app/aplicacao_programa.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/combo.h"
#include "platform/ui/tratadores.h"
#include "schema/fixture/janela_teste.h"

namespace {

class ErrosPrograma : public schema::teste::TesteJanela {};

TEST_F(ErrosPrograma, ErroDeBancoDesfazTransacaoEAvisaSemEncerrar)
{
    const QString texto = QStringLiteral("O banco de dados está bloqueado por outro usuário e o tempo de espera se "
                                         "esgotou. Tente novamente (database is locked).");
    roteiro().esperarMensagem(texto).comIcone(ui::Icone::Critico);
    const bool entregue = entregarSemQuedaPorErroBD([&]() -> bool {
        goConexao->iniciarTransacao();
        goConexao->executar(QStringLiteral("UPDATE Configuracao SET EstadoID = 9"));
        throw db::ErroBD(db::TipoErro::Ocupado, texto, 5);
    });
    EXPECT_FALSE(entregue);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_FALSE(goConexao->emTransacao());
    EXPECT_EQ(schema::teste::numero(*goConexao, QStringLiteral("SELECT COUNT(*) FROM Configuracao WHERE EstadoID = 9")),
              0);
    EXPECT_TRUE(entregarSemQuedaPorErroBD([] { return true; }));
}

// A combo's handler meets the locked database: the program's treatment rolls back what it left
// open and shows the text once, and the combo's other slots still run.
TEST_F(ErrosPrograma, ErroDeBancoNumTratadorDeControleTratadoComoOPrograma)
{
    const QString texto = QStringLiteral("O banco de dados está bloqueado por outro usuário e o tempo de espera se "
                                         "esgotou. Tente novamente (database is locked).");
    gfInstalarTratamentoErroBD();
    const struct Restaurar {
        ~Restaurar() { ui::definirTratamentoDeErro({}); }
    } restaurar;
    ui::Combo cidade(nullptr, false);
    cidade.adicionarItem(QStringLiteral("São Paulo"), 1);
    cidade.adicionarItem(QStringLiteral("Goiânia"), 2);
    QObject::connect(&cidade, &ui::Combo::clique, [&] {
        goConexao->iniciarTransacao();
        goConexao->executar(QStringLiteral("UPDATE Configuracao SET EstadoID = 9"));
        throw db::ErroBD(db::TipoErro::Ocupado, texto, 5);
    });
    QStringList vistos;
    QObject::connect(&cidade, &QComboBox::currentTextChanged, [&](const QString& t) { vistos << t; });
    roteiro().esperarMensagem(texto).comIcone(ui::Icone::Critico);
    EXPECT_TRUE(entregarSemQuedaPorErroBD([&] {
        cidade.definirIndice(1);
        return true;
    }));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Goiânia")});
    EXPECT_FALSE(goConexao->emTransacao());
    EXPECT_EQ(schema::teste::numero(*goConexao, QStringLiteral("SELECT COUNT(*) FROM Configuracao WHERE EstadoID = 9")),
              0);
}

} // namespace
