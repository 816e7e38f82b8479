// How the write routine classifies a failure, from the driver's description
// text and kind. A connection that fails with a chosen error stands in for the
// drivers whose wording differs from the SQLite engine's.
#include "common/execucao.h"
#include "common/globais.h"
#include "platform/ui/teste/roteiro.h"

#include <gtest/gtest.h>

namespace {

// Fails each write with the error given to the constructor and counts the attempts. The other
// overrides do nothing or return fixed answers, enough to make the class concrete and let it pass
// for an open Access connection.
class ConexaoQueFalha : public db::Conexao {
public:
    ConexaoQueFalha(db::TipoErro tipo, QString texto) : tipo_(tipo), texto_(std::move(texto)) {}
    db::Dialeto dialeto() const override { return db::Dialeto::Access; }
    QString tipoAcesso() const override { return QStringLiteral("ACCESS"); }
    int executar(const QString&, const QVariantList&) override
    {
        // Counted before the throw, since nothing after it would run.
        ++execucoes;
        throw db::ErroBD(tipo_, texto_);
    }
    db::Recordset consultar(const QString&, const QVariantList&, db::Cursor) override { return {}; }
    void iniciarTransacao() override {}
    void confirmar() override {}
    void desfazer() override {}
    bool emTransacao() const override { return false; }
    void fechar() override {}
    bool aberta() const override { return true; }

    int execucoes = 0;

private:
    db::TipoErro tipo_;
    QString texto_;
};

// Neither the kind nor the text decides alone. The silent result needs the kind ChaveDuplicada or
// Outro and a lower-case "duplicate" or "duplicada" somewhere after the first character:
// "xduplicate" counts, while "duplicate key value..." does not, even with the kind ChaveDuplicada.
TEST(ExecutarSQLErros, SoChaveDuplicadaVoltaUmEmSilencio)
{
    using db::TipoErro;
    const struct {
        TipoErro tipo;
        const char* texto;
        bool duplicada;
    } casos[] = {
        {TipoErro::ChaveDuplicada, "Violação de chave: chave duplicada em Banco.BancoID", true},
        {TipoErro::Outro, "[ODBC] Cannot insert duplicate key row in object 'Banco'", true},
        {TipoErro::Outro, "Os valores são duplicados: chave duplicada", true},
        {TipoErro::Outro, "xduplicate", true},
        {TipoErro::ChaveDuplicada, "duplicate key value violates unique constraint", false}, // word at the first character
        {TipoErro::Outro, "duplicada", false},
        {TipoErro::Outro, "Cannot insert Duplicate key", false}, // capitalised
        {TipoErro::Outro, "Chave DUPLICADA", false},
        {TipoErro::Integridade, "NOT NULL: valor 'duplicada' sem campo obrigatório", false},
        {TipoErro::Ocupado, "banco ocupado ao gravar registro duplicado ou duplicada", false},
        {TipoErro::Outro, "no such table: Banco", false},
    };
    for (const auto& c : casos) {
        gfRestaurarGlobais();
        // Set after the reset, which would otherwise undo it; the expected box carries this name
        // as its title.
        gsNomeEmpresa = QStringLiteral("Empresa Modelo");
        const QString texto = QString::fromUtf8(c.texto);
        auto* conexao = new ConexaoQueFalha(c.tipo, texto);
        // goConexao takes ownership. The raw pointer is kept only to read the counter, and must
        // not be used once goConexao is replaced.
        goConexao.reset(conexao);

        ui::teste::Roteiro roteiro;
        // The expected box has to be scripted before the call that shows it. Duplicates script
        // nothing, as they must stay silent.
        if (!c.duplicada)
            roteiro
                .esperarMensagem(QString::fromUtf8("Informe o seguinte erro para a Vantorel: ") + QChar(13) + texto)
                .comTitulo(QStringLiteral("Empresa Modelo"))
                .comIcone(ui::Icone::Critico)
                .comBotoes(ui::Botoes::Ok);
        const int r = gfExecutarSQL(QStringLiteral("INSERT INTO Banco (BancoID) VALUES (1)"), 1, true);
        EXPECT_EQ(r, c.duplicada ? kSqlChaveDuplicada : kSqlErro) << c.texto;
        EXPECT_EQ(roteiro.beeps(), c.duplicada ? 0 : 1) << c.texto;
        // One execution means that the routine does not retry a failed write by itself.
        EXPECT_EQ(conexao->execucoes, 1);
        // The driver's text is kept even when no box is shown, so a caller can still find out what
        // was duplicated.
        EXPECT_EQ(gfUltimoErroSQL(), texto);
    }
    // A plain TEST has no TearDown, so the globals are put back here.
    gfRestaurarGlobais();
}

} // namespace
