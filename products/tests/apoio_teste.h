#pragma once
// What the product tests share: the small registers a product points to, seeded on
// the test database, a valid product to start each case from, and a connection that
// fails on a chosen statement. TesteProdutos is the core tests' fixture; the window
// tests put the same helpers on the window fixture (telas/tests/apoio_telas_teste.h).
#include "platform/db/conexao.h"
#include "platform/ui/teste/janela_principal.h"
#include "products/produto.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/conexao_vigiada.h"
#include "schema/fixture/consulta_teste.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace produtos::teste {

// Ids of the registers the fixture seeds.
inline constexpr long kUnidadePeca = 1;
inline constexpr long kSubGrupoFerramentas = 1;
inline constexpr long kMarcaTramontina = 1;
inline constexpr long kEspecieCaixa = 1;
inline constexpr long kGrupoEstoque = 1;
inline constexpr long kNcmChave = 1; // "8205.40.00", with TIPI exception none

// The units, sub-group, brands, packaging kinds and NCM the valid product uses, and
// the company settings the cases start from.
void semearCadastros(db::Conexao& c);
// A product that passes every check with the seeded settings.
DadosProduto produtoValido(const QString& descricao, const QString& codigo);
// Inserts it through the save; its key.
long criarProduto(const QString& descricao, const QString& codigo);
// A column of the company settings row.
void configurar(db::Conexao& c, const QString& coluna, const QVariant& valor);
// The head office's commercial address in a city of the state.
void enderecoDaMatriz(db::Conexao& c, long plEstadoID);
// From now on every statement of goConexao containing psTrecho fails with "falha de teste"; an
// empty text ends it.
void falharQuando(const QString& psTrecho);

// The helpers on a fixture that has the test database (conexao()).
template <class Base>
class ComProdutos : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        semearCadastros(this->conexao());
    }

    void sql(const QString& texto, const QVariantList& p = {}) { this->conexao().executar(texto, p); }
    // An amount or rate read back (0 without a row).
    double valor(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::celula(this->conexao(), consulta, p).toDouble();
    }
    void configurar(const QString& coluna, const QVariant& v) { teste::configurar(this->conexao(), coluna, v); }
    void enderecoDaMatriz(long plEstadoID) { teste::enderecoDaMatriz(this->conexao(), plEstadoID); }
};

// The core tests' fixture: the test database and a main window whose operating unit
// the cases change.
class TesteProdutos : public ComProdutos<schema::teste::TesteComBaseDados> {
protected:
    void SetUp() override;
    void TearDown() override;

    long numero(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::numero(conexao(), consulta, p);
    }
    QString texto(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::texto(conexao(), consulta, p);
    }

    ui::teste::JanelaPrincipalTeste janela;
};

} // namespace produtos::teste
