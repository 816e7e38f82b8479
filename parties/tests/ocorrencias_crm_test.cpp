// Relationship-centre occurrences: what is recorded with an insert, what an update
// may change, the one view (unit and attendant) the centre, the history and a load
// share, and that only the recorder or an administrator changes or deletes.
#include "parties/ocorrencias_crm.h"

#include "common/direitos_tela.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/relogio.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include <gtest/gtest.h>

using namespace pessoas;

namespace {

constexpr long kAna = 50;   // a client
constexpr long kBruna = 60; // an attendant of the sales group
constexpr long kAdmin = 2;  // the fixture's administrator

class OcorrenciasCrm : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        executar("INSERT INTO TipoOcorrencia (TipoOcorrenciaID, Descricao) VALUES (1, 'Visita')");
        executar("INSERT INTO TipoOcorrencia (TipoOcorrenciaID, Descricao) VALUES (2, 'Reclamação')");
        schema::teste::inserirPessoa(conexao(), {.id = 50,
                                                 .nome = QStringLiteral("Ana de São Paulo"),
                                                 .tipoPessoa = 1,
                                                 .cpfCnpj = QStringLiteral("52998224725"),
                                                 .codigo = QStringLiteral("C-50")});
        schema::teste::inserirPessoa(conexao(),
                                     {.id = 60, .nome = QStringLiteral("Bruna de Goiânia"), .tipoPessoa = 1});
        executar("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (2, 'Vendas')");
        executar("INSERT INTO PessoaUsuario (PessoaID, GrupoUsuarioID, NomeAcesso, UnidadeOperacionalID) "
                 "VALUES (60, 2, 'BRUNA', 7)");
    }
    void TearDown() override
    {
        gfDefinirRelogio(QDateTime());
        TesteComBaseDados::TearDown();
    }

    void executar(const char* sql, const QVariantList& p = {}) { conexao().executar(QString::fromUtf8(sql), p); }
    long numero(const QString& sql, const QVariantList& p = {}) { return schema::teste::numero(conexao(), sql, p); }
    QString texto(const QString& sql, const QVariantList& p = {}) { return schema::teste::texto(conexao(), sql, p); }

    void ocorrencia(long id, long usuario, const QString& data, const QString& hora, long unidade = 7)
    {
        executar("INSERT INTO Ocorrencia (OcorrenciaID, PessoaID, TipoOcorrenciaID, Descricao, UsuarioInclusaoID, "
                 "DataInclusao, HoraInclusao, Retornar, Detalhamento, DetalhamentoResposta, UnidadeOperacionalID) "
                 "VALUES (?, 50, 1, ?, ?, ?, ?, 0, '.', '.', ?)",
                 {qlonglong(id), QStringLiteral("Assunto %1").arg(id), qlonglong(usuario), data, hora,
                  qlonglong(unidade)});
    }
    static QList<long> ids(const QList<LinhaOcorrencia>& linhas)
    {
        QList<long> r;
        for (const LinhaOcorrencia& l : linhas) r << l.ocorrenciaID;
        return r;
    }
    void entrarComo(long usuario, long grupo)
    {
        glUsuarioID = usuario;
        glGrupoUsuarioID = grupo;
    }
};

TEST_F(OcorrenciasCrm, InclusaoGravaDataDeTrabalhoHoraDoRelogioEAlteracaoMudaSoOQueLhePertence)
{
    gdtDataTrabalho = QDate(2024, 3, 10);
    gfDefinirRelogio(QDateTime(QDate(2024, 3, 12), QTime(14, 35, 20)));
    DadosOcorrencia d;
    d.pessoaID = kAna;
    d.tipoOcorrenciaID = 1;
    d.descricao = QStringLiteral("Pedido d'água");
    d.detalhamentoResposta = QStringLiteral("Atendido");
    ASSERT_EQ(inserirOcorrencia(d, 1), kSqlExecutado);
    EXPECT_EQ(d.ocorrenciaID, 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Ocorrencia WHERE OcorrenciaID = 1 AND DataInclusao = '2024-03-10' AND "
                     "HoraInclusao = '1435' AND UsuarioInclusaoID = 2 AND UnidadeOperacionalID = 7 AND Retornar = 0 "
                     "AND DataRetorno IS NULL AND HoraRetorno IS NULL AND Detalhamento = '.'"),
              1);

    const VisaoCrm todos{7, 0};
    auto lida = lerOcorrencia(1, todos);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->detalhamento, QString()); // the stored "." reads as empty
    EXPECT_EQ(lida->descricao, QStringLiteral("Pedido d'água"));
    EXPECT_EQ(lida->nomeAcesso, QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(lida->cpfCnpj, QStringLiteral("52998224725"));
    EXPECT_EQ(lida->codigo, QStringLiteral("C-50"));
    EXPECT_EQ(lida->descricaoTipo, QStringLiteral("Visita"));

    // A later working date and another party in the row never reach the stored occurrence.
    gdtDataTrabalho = QDate(2024, 4, 1);
    lida->pessoaID = kBruna;
    lida->tipoOcorrenciaID = 2;
    lida->retornar = true;
    lida->dataRetorno = QDate(2024, 3, 20);
    lida->horaRetorno = QStringLiteral("0930");
    ASSERT_TRUE(alterarOcorrencia(*lida, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Ocorrencia WHERE OcorrenciaID = 1 AND PessoaID = 50 AND "
                     "TipoOcorrenciaID = 2 AND DataInclusao = '2024-03-10' AND Retornar = 1 AND "
                     "DataRetorno = '2024-03-20' AND HoraRetorno = '0930'"),
              1);
    lida->retornar = false; // unticking clears both return columns, whatever they held
    ASSERT_TRUE(alterarOcorrencia(*lida, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Ocorrencia WHERE OcorrenciaID = 1 AND DataRetorno IS NULL AND "
                     "HoraRetorno IS NULL"),
              1);
}

TEST_F(OcorrenciasCrm, CentralHistoricoECargaVeemAMesmaUnidadeEOsAtendentesPermitidos)
{
    ocorrencia(1, kAdmin, QStringLiteral("2024-03-01"), QStringLiteral("0900"));
    ocorrencia(2, kBruna, QStringLiteral("2024-03-15"), QStringLiteral("0800"));
    ocorrencia(3, kAdmin, QStringLiteral("2024-03-15"), QStringLiteral("1700"));
    ocorrencia(4, kAdmin, QStringLiteral("2024-03-31 18:30:00"), QStringLiteral("1830"));
    ocorrencia(5, kAdmin, QStringLiteral("2024-03-15"), QStringLiteral("1000"), -2); // another unit
    ocorrencia(6, kAdmin, QStringLiteral("2024-04-01"), QStringLiteral("0000"));
    struct Caso {
        VisaoCrm visao;
        long atendente;
        QList<long> central, historico;
    };
    const Caso casos[] = {
        {{7, 0}, 0, {4, 3, 2, 1}, {6, 4, 3, 2, 1}},
        {{7, 0}, kBruna, {2}, {6, 4, 3, 2, 1}},
        {{7, kBruna}, 0, {2}, {2}},      // locked to the user: only her own
        {{7, kBruna}, kAdmin, {2}, {2}}, // the lock wins over the filter
        {{-2, 0}, 0, {5}, {5}},
    };
    for (const Caso& c : casos) {
        const FiltroCentral f{QDate(2024, 3, 1), QDate(2024, 3, 31), c.atendente, kAna};
        EXPECT_EQ(ids(lerOcorrenciasCentral(f, c.visao)), c.central) << c.visao.unidade << ' ' << c.visao.atendente;
        EXPECT_EQ(ids(lerHistoricoPessoa(kAna, c.visao)), c.historico) << c.visao.unidade << ' ' << c.visao.atendente;
    }
    EXPECT_TRUE(lerOcorrencia(2, {7, kBruna}));
    EXPECT_FALSE(lerOcorrencia(1, {7, kBruna}));
    EXPECT_FALSE(lerOcorrencia(5, {7, 0}));
    EXPECT_TRUE(ids(lerOcorrenciasCentral({QDate(2024, 3, 1), QDate(2024, 3, 31), 0, kBruna}, {7, 0})).isEmpty());

    // The company setting decides the view of a user.
    executar("UPDATE Configuracao SET PermitirTodosCRM = 0");
    entrarComo(kBruna, 2);
    EXPECT_EQ(visaoCrmAtual().atendente, kBruna);
    executar("UPDATE Configuracao SET PermitirTodosCRM = 1");
    EXPECT_EQ(visaoCrmAtual().atendente, 0);
    EXPECT_EQ(visaoCrmAtual().unidade, 7);
}

TEST_F(OcorrenciasCrm, SoQuemRegistrouOuUmAdministradorAlteraOuExclui)
{
    ocorrencia(1, kAdmin, QStringLiteral("2024-03-01"), QStringLiteral("0900"));
    ocorrencia(2, kBruna, QStringLiteral("2024-03-02"), QStringLiteral("0900"));
    entrarComo(kBruna, 2);
    DadosOcorrencia alheia = *lerOcorrencia(1, {7, 0});
    alheia.descricao = QStringLiteral("Mudado");
    for (const comum::Resultado& recusa : {alterarOcorrencia(alheia, 1), excluirOcorrencia(1, 1)}) {
        EXPECT_FALSE(recusa.ok);
        EXPECT_EQ(recusa.mensagem, ksSomenteAtendenteAltera);
        EXPECT_EQ(recusa.caixa, comum::Caixa::Informacao);
    }
    EXPECT_EQ(texto("SELECT Descricao FROM Ocorrencia WHERE OcorrenciaID = 1"), QStringLiteral("Assunto 1"));

    DadosOcorrencia propria = *lerOcorrencia(2, {7, 0});
    propria.descricao = QStringLiteral("Mudado");
    EXPECT_TRUE(alterarOcorrencia(propria, 1).ok);
    EXPECT_EQ(texto("SELECT Descricao FROM Ocorrencia WHERE OcorrenciaID = 2"), QStringLiteral("Mudado"));

    entrarComo(kAdmin, klGrupoAdministrador);
    EXPECT_TRUE(excluirOcorrencia(2, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Ocorrencia"), 1);
}

} // namespace
