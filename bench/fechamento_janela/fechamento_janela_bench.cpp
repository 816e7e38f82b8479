// Closing December after a closed November on a register of 50,000 products, through the closing
// window as a user does it (the final month typed, both questions answered, the closing message)
// beside the closing routine alone on the same file: the window should cost about the routine,
// its footer and bar repainted a few times a second and not once per product. Each closing is
// reversed outside the timing. The figures are processor time.
#include "bench/comum/base_modelo.h"
#include "bench/comum/medianas.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/dialogos_roteiro.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/janela_principal.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/basedados_teste.h"
#include "treasury/fechamento_mes.h"
#include "treasury/telas/frmFecLt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// Seeds a temporary copy of the model database through a raw SQLite handle, then opens the file
// with the program's own connection and times two ways of closing the same month on it. Both
// benchmarks share that file, so each pass has to undo its closing before the next one starts. The
// window pass reaches the closing through a scripted click and reads its success from the script,
// while the routine pass reads the returned result. The order matters: seed, close the raw handle,
// open the connection, run, close the connection, and only then let the folder go.
constexpr int kProdutos = 50000;
// Tied to two other places: povoar leaves November 2024 as the last closed month, and the window
// pass types 12/2024. Move all three together.
const QDate kDezembro(2024, 12, 1);

void executar(sqlite3* bd, const std::string& sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(bd, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
        // The message is copied before sqlite3_free releases it, and SQLite may leave the pointer
        // null.
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto + " em " + sql);
    }
}

void povoar(sqlite3* bd)
{
    executar(bd, "BEGIN");
    // The recursion adds a row while i is below kProdutos, so the identifiers run from 1 to
    // exactly 50,000.
    executar(bd, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kProdutos)
                     + ") INSERT INTO Produto (ProdutoID, Codigo, Descricao, ControlarEstoque, ExibirSaida, "
                       "UnidadeOperacionalID, CentroCustoID) SELECT i, 'P' || i, 'Produto de Goiânia ' || i, 1, 1, "
                       "7, 1 FROM n");
    executar(bd, "UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-11-01' WHERE "
                 "UnidadeOperacionalID = 7");
    executar(bd, "COMMIT");
}

void reverter()
{
    // Throws instead of going on, because the next pass would otherwise start with December
    // already closed.
    if (!tesouraria::gfReverterFechamento(kDezembro, 1).ok) throw std::runtime_error("a reversão falhou");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    ui::DialogosRoteiro roteiro; // only the closing's own prompts are expected; another would throw
    ui::definirDialogos(&roteiro);
    ui::teste::JanelaPrincipalTeste janela;
    ui::definirServicos(&janela);
    gsTipoAcesso = QStringLiteral("ACCESS");
    glUsuarioID = 2;
    glGrupoUsuarioID = 1;
    giNivelExperiencia = 2;
    gsUsuario = QStringLiteral("bench");
    gdtDataTrabalho = QDate(2025, 1, 15);
    benchmark::Initialize(&argc, argv);
    sqlite3* bruto = nullptr;
    try {
        QTemporaryDir pasta;
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
        bruto = bruto::abrirCopiaDoModelo(arquivo);
        povoar(bruto);
        // The seeding handle is closed before the program opens the file, and nulled so that the
        // handler below does not close it a second time.
        sqlite3_close(bruto);
        bruto = nullptr;
        db::ParametrosConexao p;
        p.tipoAcesso = gsTipoAcesso;
        p.arquivo = arquivo;
        goConexao = db::Conexao::abrir(p);

        bool fechou = true;
        auto rotina = [&](benchmark::State& state) {
            for (auto _ : state) {
                const auto e = tesouraria::gfLerEstadoFechamento();
                // fechou comes last in the chain, so an earlier failure does not stop this closing
                // from running, yet once false it stays false.
                fechou = e && tesouraria::gfFecharMeses(*e, kDezembro, 1).ok && fechou;
                state.PauseTiming();
                reverter();
                state.ResumeTiming();
            }
        };
        int repinturas = 0, fechamentos = 0;
        auto pelaJanela = [&](benchmark::State& state) {
            for (auto _ : state) {
                // Opening the form, typing the month and queuing the answers stay outside the
                // timing; only the click is measured.
                state.PauseTiming();
                auto& f = ui::formulario<frmFecLt>();
                ui::teste::mostrar(&f);
                f.definirTag(QStringLiteral("1")); // the user may write, as the access check grants it
                f.txtMesFinal->definirTexto(QStringLiteral("12/2024"));
                roteiro.esperarMensagem(QStringLiteral("Atenção:\rApós o Fechamento não será mais possível fazer "
                                                       "modificações nos meses encerrados.\rDeseja efetuar este "
                                                       "procedimento ?"),
                                        ui::Resposta::Sim);
                roteiro.esperarMensagem(tesouraria::ksFechamentoSoPelaReversao, ui::Resposta::Sim);
                roteiro.esperarMensagem(QStringLiteral("Fechamento efetuado com êxito."));
                // Read after the form is shown, so footer repaints caused by the setup are not
                // counted.
                const int antes = janela.vezesRodape;
                state.ResumeTiming();
                ui::teste::clicar(f.btnProcessar);
                state.PauseTiming();
                repinturas += janela.vezesRodape - antes;
                ++fechamentos;
                // The success message is one of the three queued, so an empty queue means the
                // closing got as far as announcing its end.
                fechou = roteiro.pendentes() == 0 && fechou;
                reverter();
                state.ResumeTiming();
            }
        };
        benchmark::RegisterBenchmark("BM_JanelaFechamento", pelaJanela)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3);
        benchmark::RegisterBenchmark("BM_RotinaFechamento", rotina)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3);
        bench::Medianas medianas;
        benchmark::RunSpecifiedBenchmarks(&medianas);
        benchmark::Shutdown();
        medianas.imprimirRazao("fechamento de dezembro pela janela / pela rotina, 50.000 produtos",
                               "BM_JanelaFechamento", "BM_RotinaFechamento", 1.25);
        std::printf("rodapé repintado %.1f vezes por fechamento pela janela\n",
                    fechamentos ? double(repinturas) / fechamentos : 0.0);
        if (!fechou) std::printf("ATENÇÃO: algum fechamento não terminou como esperado\n");
        // Closed while pasta still exists, since the folder holding the database is removed at the
        // end of this block.
        goConexao->fechar();
        goConexao.reset();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        if (bruto) sqlite3_close(bruto);
        return 1;
    }
    // Both pointers refer to locals of main, so they are withdrawn before those objects are
    // destroyed.
    ui::definirDialogos(nullptr);
    ui::definirServicos(nullptr);
    return 0;
}
