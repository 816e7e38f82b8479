// A database error no window caught ends the event's handler, not the program: what it left
// open is rolled back before its text is shown, and the next event is delivered as usual.
#include "app/aplicacao_programa.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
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

} // namespace
