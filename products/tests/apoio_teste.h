#pragma once
// Fixture of the product tests: the test database with the small registers a product
// points to, a main window double whose operating unit the tests change, and a valid
// product to start each case from.
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"
#include "products/produto.h"
#include "schema/fixture/basedados_teste.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <memory>

namespace produtos::teste {

class JanelaPrincipalTeste : public ui::ServicosJanelaPrincipal {
public:
    void definirTextoRodape(const QString& texto) override { rodape = texto; }
    QString textoRodape() const override { return rodape; }
    long unidadeAtual() const override { return unidade; }
    QString nomeUnidadeAtual() const override { return {}; }
    void definirCursorOcupado(bool) override {}
    void habilitarMenu(const QString& nome, bool h) override { menus[nome] = h; }
    bool menuHabilitado(const QString& nome) const override { return menus.value(nome, true); }
    void habilitarBotao(int, bool) override {}
    bool botaoHabilitado(int) const override { return true; }

    QString rodape;
    long unidade = 7;
    QHash<QString, bool> menus;
};

// Ids of the registers the fixture seeds.
inline constexpr long kUnidadePeca = 1;
inline constexpr long kSubGrupoFerramentas = 1;
inline constexpr long kMarcaTramontina = 1;
inline constexpr long kEspecieCaixa = 1;
inline constexpr long kGrupoEstoque = 1;
inline constexpr long kNcmChave = 1; // "8205.40.00", with TIPI exception none

// goConexao seen through a test: forwards everything, but a statement that contains
// the given text fails as the database would fail it.
class ConexaoComFalha : public db::Conexao {
public:
    explicit ConexaoComFalha(std::unique_ptr<db::Conexao> real) : real_(std::move(real)) {}
    QString falharEm;

    db::Dialeto dialeto() const override { return real_->dialeto(); }
    QString tipoAcesso() const override { return real_->tipoAcesso(); }
    int executar(const QString& sql, const QVariantList& p) override
    {
        if (!falharEm.isEmpty() && sql.contains(falharEm)) throw db::ErroBD(db::TipoErro::Outro, QStringLiteral("falha de teste"));
        return real_->executar(sql, p);
    }
    db::Recordset consultar(const QString& sql, const QVariantList& p, db::Cursor cursor) override
    {
        return real_->consultar(sql, p, cursor);
    }
    void iniciarTransacao() override { real_->iniciarTransacao(); }
    void confirmar() override { real_->confirmar(); }
    void desfazer() override { real_->desfazer(); }
    bool emTransacao() const override { return real_->emTransacao(); }
    void fechar() override { real_->fechar(); }
    bool aberta() const override { return real_->aberta(); }

private:
    std::unique_ptr<db::Conexao> real_;
};

class TesteProdutos : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override;
    void TearDown() override;

    void sql(const QString& texto, const QVariantList& p = {});
    double numero(const QString& consulta, const QVariantList& p = {});
    QString texto(const QString& consulta, const QVariantList& p = {});
    void configurar(const QString& coluna, const QVariant& valor);

    // A product that passes every check with the template's settings.
    DadosProduto produtoValido(const QString& descricao, const QString& codigo);
    // Inserts it through the save; its key.
    long criarProduto(const QString& descricao, const QString& codigo);
    // The head office's commercial address in a city of the state.
    void enderecoDaMatriz(long plEstadoID);
    // From now on a statement containing psTrecho fails with "falha de teste".
    void falharQuando(const QString& psTrecho);

    JanelaPrincipalTeste janela;
};

} // namespace produtos::teste
