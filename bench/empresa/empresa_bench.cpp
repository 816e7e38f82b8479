// The windows and runs of a firm's database: 20,050 parties with addresses (16,001 clients with
// their client rows, 4,001 suppliers of which 1,000 are also clients), 50,000 products with
// 1,000,000 stock adjustments, 200,000 sales with 1,000,000 taxed lines and their NF-e, 500,000
// titles with about 480,000 settlements on cash boxes and bank accounts (about 73,000
// receivables open), 10,000 contracts, five years. The database is generated once by this
// program, outside the repository (gerador_empresa.h), a quarter of the firm unless
// TELVARIN_EMPRESA_INTEIRA=1, and reused while its version holds. Each path is timed beside a
// floor in the same run doing the same work as plain SQL through the raw SQLite API on the same
// file, foreign keys on on both sides; the floor's output is compared with the path's, and the
// ratio is of processor time. The windows are opened as the program opens them (offscreen, on a
// 1366x768 screen): MDI children of a maximised main window whose status bar shows the footer
// (programa_bancada.h). Their first screenful and their whole fill are timed, judged on the wall
// clock, against the same floor and against a window floor that also makes the texts the window
// shows and paints them (pisos_janela.h), texts compared. The cash flow of a year in its three
// layouts and the titles listing at its default month are timed from the window's click to the
// first page painted in the program's own preview, its question answered in the program's own box;
// the detailed flow also through the tests' scripted seam, as this bench timed it before. A line
// is saved on the working day's open sale, and the month closing runs through its routine and its
// window (no floor: undone after each run by the program's reversal). The medians are of warm
// runs; the manager, the detailed flow and the listing are opened once more each in a fresh
// process of this program, as a user opens them once in a program just started.
//   nice bench_empresa [--benchmark_repetitions=3]
#include "bench/comum/medianas.h"
#include "bench/comum/sqlite_bruto.h"
#include "bench/empresa/gerador_empresa.h"
#include "bench/empresa/pisos_empresa.h"
#include "bench/empresa/pisos_janela.h"
#include "bench/empresa/programa_bancada.h"
#include "common/globais.h"
#include "fiscal/sintegra.h"
#include "nfe_gerenciador/lista_nfe.h"
#include "nfe_gerenciador/telas/frmNFeGerenciador.h"
#include "parties/pesquisa_pessoas.h"
#include "parties/selecao_pessoas.h"
#include "parties/telas/frmBCli.h"
#include "parties/telas/frmPPessoa.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "platform/ui/teste/roteiro.h"
#include "platform/ui/teste/tela.h"
#include "products/listas_produto.h"
#include "products/pesquisas_produto.h"
#include "products/telas/frmLisEs.h"
#include "products/telas/frmLisPro.h"
#include "receivables/pesquisas.h"
#include "receivables/processamento_diario.h"
#include "receivables/telas/frmGerenciadorContas.h"
#include "reports/telas/frmRLanc.h"
#include "reports/telas/frmReFlx.h"
#include "platform/report/paginas_sob_demanda.h"
#include "platform/report/dispositivo.h"
#include "reports/vendas_relatorio.h"
#include "reports/baixas_relatorio.h"
#include "reports/lancamentos_relatorio.h"
#include "common/relogio.h"
#include "reports/inventario_relatorio.h"
#include "collection/duplicatas.h"
#include "transactions/carga_venda.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/linha_produto_venda.h"
#include "treasury/baixa_negociados.h"
#include "treasury/fechamento_mes.h"
#include "treasury/telas/frmFecLt.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using empresa::Soma;

namespace {
constexpr const char* kHD = "HD-BENCH-EMPRESA";
}

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void processar() { QApplication::processEvents(QEventLoop::AllEvents); }

// A window opened as the user opens it: the time until the first screenful is up (the
// window's code has given the event loop back), then until its list is whole; the texts it
// showed and where it showed them, for its floor.
struct MedidaJanela {
    std::vector<double> primeiraTela, primeiraTelaParede; // processor, wall
    Soma linhas;
    empresa::Impressao textos, textosPiso;
    empresa::FormaJanela forma;
};

// Every row's texts, the hidden key's first: the grid's key column, the list's item key.
empresa::Impressao textosDa(const QAbstractItemView* v)
{
    empresa::Impressao r;
    std::vector<QString> linha;
    if (const auto* g = qobject_cast<const ui::Grade*>(v)) {
        linha.resize(size_t(g->colunas()));
        for (int l = 1; l < g->linhas(); ++l) {
            for (int c = 0; c < g->colunas(); ++c) linha[size_t(c)] = g->textoMatriz(l, c);
            r.mais(linha.data(), g->colunas());
        }
    } else if (const auto* lista = qobject_cast<const ui::ListaMarcavel*>(v)) {
        linha.resize(size_t(lista->model()->columnCount()) + 1);
        for (int i = 0; i < lista->quantidade(); ++i) {
            linha[0] = lista->chave(i);
            for (int c = 0; c < lista->model()->columnCount(); ++c) linha[size_t(c) + 1] = lista->texto(i, c);
            r.mais(linha.data(), int(linha.size()));
        }
    }
    return r;
}

empresa::FormaJanela formaDa(const QWidget& janela, const QAbstractItemView* v)
{
    empresa::FormaJanela f;
    f.janela = janela.size();
    f.lista = QRect(v->mapTo(&janela, QPoint()), v->size());
    const QHeaderView* cabecalho = nullptr;
    if (const auto* g = qobject_cast<const ui::Grade*>(v)) {
        cabecalho = g->horizontalHeader();
        f.alturaLinha = g->verticalHeader()->defaultSectionSize();
    } else if (const auto* lista = qobject_cast<const ui::ListaMarcavel*>(v)) {
        cabecalho = lista->header();
        f.larguras.push_back(0); // the floor's key column
        if (lista->quantidade() > 0) f.alturaLinha = lista->visualRect(lista->model()->index(0, 0)).height();
    }
    for (int c = 0; cabecalho && c < cabecalho->count(); ++c)
        f.larguras.push_back(cabecalho->isSectionHidden(c) ? 0 : cabecalho->sectionSize(c));
    return f;
}

template <class F>
void medirJanela(benchmark::State& state, MedidaJanela& m, const std::function<void(F&)>& abrir,
                 const std::function<bool(F&)>& preenchendo, const std::function<Soma(F&)>& ler,
                 const std::function<const QAbstractItemView*(F&)>& lista)
{
    for (auto _ : state) {
        const double inicio = cpuMs();
        QElapsedTimer relogio;
        relogio.start();
        F& f = ui::formulario<F>();
        abrir(f);
        processar();
        m.primeiraTela.push_back(cpuMs() - inicio);
        m.primeiraTelaParede.push_back(double(relogio.nsecsElapsed()) / 1e6);
        while (preenchendo(f)) processar();
        state.PauseTiming();
        m.linhas = ler(f);
        m.textos = textosDa(lista(f));
        m.forma = formaDa(f, lista(f));
        f.descarregar();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// A report opened from its window: the time from the click on "Imprimir" to its first page
// painted in the preview, processor and wall. Through the program's own question box and
// preview, maximised in its screen and drawing its page at the zoom that fits it, or (the
// harness as it was) through the scripted seam, which draws the first page at 96 dpi itself.
struct MedidaFluxo {
    std::string titulo;                // what the figures' line names
    std::string nomeCaminho, nomePiso; // the benchmarks of the window and of its floor
    std::vector<double> cpu, parede;
    int paginas = 0;
    QString saldoFinal;
    Soma piso; // its rows and final balance
};

template <class F>
void medirRelatorio(benchmark::State& state, ui::DialogosRoteiro& roteiro, bool programa, MedidaFluxo& m,
                    const std::function<void(F&)>& preparar, const std::function<QString(F&)>& saldo)
{
    for (auto _ : state) {
        F& f = ui::formulario<F>();
        preparar(f);
        double cpu = 0, parede = 0;
        QElapsedTimer relogio;
        const auto viu = [&](int paginas) {
            cpu = cpuMs() - cpu;
            parede = double(relogio.nsecsElapsed()) / 1e6;
            m.paginas = paginas;
        };
        std::optional<empresa::UsuarioDoPrograma> usuario;
        if (programa) {
            usuario.emplace(viu);
        } else {
            roteiro.esperarQualquerMensagem(ui::Resposta::Sim);
            roteiro.esperarVisualizacao().vendoPaginas([&](int paginas, const std::function<QImage(int, double)>& p) {
                benchmark::DoNotOptimize(p(0, 96));
                viu(paginas);
            });
        }
        cpu = cpuMs();
        relogio.start();
        f.btnImprimir->click();
        state.PauseTiming();
        if (programa) {
            if (usuario->visualizacoes() != 1 || usuario->perguntas() != 1)
                state.SkipWithError("a pergunta ou a prévia não vieram");
            usuario.reset();
        } else {
            roteiro.verificarConsumido();
        }
        m.cpu.push_back(cpu);
        m.parede.push_back(parede);
        m.saldoFinal = saldo(f);
        f.descarregar();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void medirFluxo(benchmark::State& state, ui::DialogosRoteiro& roteiro, int modelo, bool programa, MedidaFluxo& m)
{
    medirRelatorio<frmReFlx>(
        state, roteiro, programa, m,
        [modelo](frmReFlx& f) {
            f.mostrar();
            f.definirTag(QStringLiteral("1")); // the write right the access check gives the administrator
            f.txtDataInicial->definirTexto(QStringLiteral("01/01/2024"));
            f.txtDataFinal->definirTexto(QStringLiteral("31/12/2024"));
            f.optTipoRelatorio->marcar(modelo);
        },
        [](frmReFlx& f) { return f.lblSaldoFinal->text(); });
}

double mediana(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

Soma somaGrade(const ui::Grade* g, int coluna)
{
    Soma s;
    for (int l = 1; l < g->linhas(); ++l)
        s.mais(coluna < 0 ? g->textoMatriz(l, 0).toDouble() : ui::Grade::numeroDoTexto(g->textoMatriz(l, coluna)));
    return s;
}

// What the runs leave for the comparisons and the figures printed after them.
struct Resultados {
    std::map<std::string, std::pair<Soma, Soma>> conferencias; // caminho, piso
    std::map<std::string, MedidaJanela> janelas;
    std::map<std::string, MedidaFluxo> fluxos;
    std::string fechamento;                                                               // what the closing wrote
    std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> reversoes; // processor, wall
    Soma analiticoPartes;                   // the detailed flow's rows and final balance, as the core ran it
    std::string linhaSalva, linhaSalvaPiso; // the open sale after the last save of each side
    long atrasados = 0, atrasadosPiso = 0;
};

// What the benchmarks reach when they run, after all of them are registered.
struct Bancada {
    ui::DialogosRoteiro& roteiro;
    sqlite3* bruto;
    const empresa::Pisos& pisos;
    Resultados& r;
    std::map<std::string, fiscal::ArquivoSintegra> sintegras; // the files the Sintegra paths built
};

void desfazerProcessamento(sqlite3* bruto)
{
    bruto::executar(bruto, "UPDATE Lancamento SET SituacaoID = 5 WHERE SituacaoID = 3");
    bruto::executar(bruto, "UPDATE Configuracao SET DataProcessamento = NULL, FlagProcessando = 0");
}

void imprimirContagensEPlanos(const empresa::Pisos& pisos)
{
    std::printf("títulos a receber em aberto: %ld; NF-e de 2024: %ld; vendas de fev. e mar. de 2024: %ld e %ld\n",
                pisos.contar("SELECT COUNT(*) FROM Lancamento WHERE SensoLancamentoID = 1 AND SituacaoID IN "
                             "(3, 5)"),
                pisos.contar("SELECT COUNT(*) FROM Transacao WHERE Data >= '2024-01-01' AND Data < '2025-01-01'"),
                pisos.contar("SELECT COUNT(*) FROM Transacao WHERE Data >= '2024-02-01' AND Data < '2024-03-01'"),
                pisos.contar("SELECT COUNT(*) FROM Transacao WHERE Data >= '2024-03-01' AND Data < '2024-04-01'"));
    pisos.imprimirPlanos(
        "processamento diário",
        {"SELECT DataProcessamento FROM Configuracao",
         "SELECT PessoaID FROM Pessoa WHERE PessoaID = 7 OR PessoaID < -1 ORDER BY PessoaID DESC",
         "SELECT * FROM ContaFixa WHERE UnidadeOperacionalID = 7 ORDER BY ContaFixaID",
         "SELECT COUNT(*) FROM Lancamento WHERE UnidadeOperacionalID = 7 AND SituacaoID = 5 AND DataVencimento < "
         "'2024-12-10'",
         "UPDATE Lancamento SET SituacaoID = 3 WHERE UnidadeOperacionalID = 7 AND SituacaoID = 5 AND "
         "DataVencimento < '2024-12-10'",
         "UPDATE Configuracao SET DataProcessamento = '2024-12-10'",
         "SELECT DISTINCT t.TitulosNegociadosID, l.LancamentoID, l.TipoLancamentoID, l.NumeroDocumento, "
         "l.ValorOriginal FROM TitulosNegociados t INNER JOIN Lancamento l ON l.TitulosNegociadosID = "
         "t.TitulosNegociadosID WHERE t.BaixaAutomatica <> 0 AND l.DataVencimento <= '2024-12-11' AND "
         "l.SituacaoID = 10 AND l.PagamentoDesconto IS NULL ORDER BY l.LancamentoID",
         "UPDATE Configuracao SET FlagProcessando = 0"});
}

// A path and its floor, both ms, their outputs kept for the comparison. A path whose output
// is read back for it (the Sintegra file's records) is timed without that reading.
void registrarPiso(Resultados& r, const std::string& nome, std::function<Soma()> piso)
{
    benchmark::RegisterBenchmark(("BM_" + nome + "Piso").c_str(), [&r, nome, piso](benchmark::State& s) {
        for (auto _ : s) r.conferencias[nome].second = piso();
    })->Unit(benchmark::kMillisecond);
}

void registrarParLido(Resultados& r, const std::string& nome, std::function<void()> caminho, std::function<Soma()> ler,
                      std::function<Soma()> pisoDele)
{
    benchmark::RegisterBenchmark(("BM_" + nome).c_str(), [&r, nome, caminho, ler](benchmark::State& s) {
        for (auto _ : s) caminho();
        r.conferencias[nome].first = ler();
    })->Unit(benchmark::kMillisecond);
    registrarPiso(r, nome, std::move(pisoDele));
}

void registrarPar(Resultados& r, const std::string& nome, std::function<Soma()> caminho, std::function<Soma()> pisoDele)
{
    benchmark::RegisterBenchmark(("BM_" + nome).c_str(), [&r, nome, caminho](benchmark::State& s) {
        for (auto _ : s) r.conferencias[nome].first = caminho();
    })->Unit(benchmark::kMillisecond);
    registrarPiso(r, nome, std::move(pisoDele));
}

// The lists the windows show, through their core routines, each beside its floor.
void registrarListas(Bancada& b)
{
    relatorios::FiltroVendas junho;
    junho.inicial = QDate(2024, 6, 1);
    junho.final = QDate(2024, 6, 30);
    registrarPar(
        b.r, "VendasDoMes",
        [junho] {
            const relatorios::ListaVendas l = relatorios::gfMontarListaVendas(junho, 1);
            Soma s;
            for (int i = 0; i < l.dados.quantidadeLinhas(); ++i)
                s.mais(l.dados.valor(i, "ValorTotalDaNota").toDouble());
            return s;
        },
        [&pisos = b.pisos] { return pisos.vendas("2024-06-01", "2024-07-01", gsNumeroHD.toStdString()); });
    registrarPar(
        b.r, "ListaDeEstoque",
        [] {
            Soma s;
            for (const produtos::LinhaEstoque& e : produtos::listarEstoque({}, 160, {})) s.mais(e.fisica);
            return s;
        },
        [&pisos = b.pisos] { return pisos.estoque(160); });
    registrarPar(
        b.r, "GerenciadorContas",
        [] {
            contas::FiltroTitulos f;
            f.sensos = {1};
            f.situacoes = {3, 5};
            f.comUltimoPagamento = false; // as the manager lists them
            Soma s;
            for (const contas::LinhaTitulo& t : contas::listarTitulos(f, contas::OrdemTitulos::VencimentoRecente))
                s.mais(t.saldoProprio);
            return s;
        },
        [&pisos = b.pisos] { return pisos.titulos(); });
    registrarPar(
        b.r, "PesquisaProdutos",
        [] {
            Soma s;
            for (const produtos::LinhaItemLista& i : produtos::listarProdutosPorOrigem(true, false)) s.mais(i.valor);
            return s;
        },
        [&pisos = b.pisos] { return pisos.produtos(); });
    registrarPar(
        b.r, "SelecaoPessoas",
        [] {
            Soma s;
            for (const pessoas::PessoaSelecionavel& p : pessoas::lerPessoasDasClasses({1}, true)) s.mais(double(p.id));
            return s;
        },
        [&pisos = b.pisos] { return pisos.pessoas(); });
    registrarPar(
        b.r, "PesquisaPessoas",
        [] {
            pessoas::CriteriosPesquisa c;
            c.classes = {1};
            Soma s;
            for (const pessoas::PessoaEncontrada& p : pessoas::pesquisarPessoas(c)) s.mais(double(p.id));
            return s;
        },
        [&pisos = b.pisos] { return pisos.pesquisaPessoas(); });
    registrarPar(
        b.r, "GerenciadorNFeAno",
        [] {
            Soma s;
            for (const nfegerenciador::LinhaNFe& l :
                 nfegerenciador::mfMontarLinhas(QDate(2024, 1, 1), QDate(2024, 12, 31)))
                s.mais(l.total);
            return s;
        },
        [&pisos = b.pisos] { return pisos.notasDoPeriodo("2024-01-01", "2025-01-01"); });
}

// The listings whose default was the whole history and the inventory, each beside its floor:
// the settlements of a week and of a month (each settlement's surcharges and discounts summed
// through the titles' index on it), the inventory of every product at a date, and the bills still
// to print.
void registrarRelatoriosFinanceiros(Bancada& b)
{
    for (const auto& [nome, inicio, fim] :
         {std::tuple{"BaixasDaSemana", "01/11/2024", "07/11/2024"}, {"BaixasDoMes", "01/11/2024", "30/11/2024"}}) {
        const auto data = [](const char* texto) {
            return QDate::fromString(QLatin1String(texto), QStringLiteral("dd/MM/yyyy"));
        };
        const std::string de = data(inicio).toString(Qt::ISODate).toStdString();
        const std::string ate = data(fim).addDays(1).toString(Qt::ISODate).toStdString();
        registrarPar(
            b.r, nome,
            [inicio = inicio, fim = fim] {
                relatorios::FiltroBaixas f;
                f.senso = 1;
                f.data = relatorios::DataBaixa::Baixa;
                f.textoInicial = QLatin1String(inicio);
                f.textoFinal = QLatin1String(fim);
                const relatorios::ListagemLancamentos l = relatorios::gfMontarListagemBaixas(f);
                Soma s;
                for (int i = 0; i < l.dados.quantidadeLinhas(); ++i)
                    s.mais(l.dados.valor(i, "ValorTotalBaixa").toDouble());
                return s;
            },
            [&pisos = b.pisos, de, ate] { return pisos.baixas(de, ate, gsNumeroHD.toStdString()); });
    }
    registrarPar(
        b.r, "Inventario",
        [] {
            relatorios::FiltroInventario f;
            f.textoFinal = QStringLiteral("30/11/2024");
            const relatorios::Inventario inv = relatorios::msImprimirInventario(f, 1);
            Soma s;
            for (int i = 0; i < inv.dados.quantidadeLinhas(); ++i)
                s.mais(inv.dados.valor(i, "QuantidadeAtual").toDouble());
            return s;
        },
        [&pisos = b.pisos] { return pisos.inventario("2024-12-01", gsNumeroHD.toStdString()); });
    registrarPar(
        b.r, "Duplicatas",
        [] {
            Soma s;
            for (const cobranca::TituloDuplicata& t : cobranca::gfTitulosParaDuplicata()) s.mais(t.valor);
            return s;
        },
        [&pisos = b.pisos] { return pisos.duplicatas(); });
}

// The Sintegra files of a quiet and a busy month, and the busy month's inventory.
void registrarSintegra(Bancada& b)
{
    for (const QDate& mes : {empresa::kMesPequeno, empresa::kMesGrande}) {
        const std::string nome = "Sintegra" + mes.toString(QStringLiteral("yyyyMM")).toStdString();
        fiscal::ArquivoSintegra& arquivo = b.sintegras[nome];
        registrarParLido(
            b.r, nome,
            [mes, &arquivo] {
                fiscal::FiltroSintegra f;
                f.unidade = empresa::kUnidade;
                f.inicio = mes;
                f.fim = mes.addMonths(1).addDays(-1);
                f.tipo50 = f.tipo54 = true;
                f.tipo51 = false;
                if (!fiscal::gfMontarSintegra(f, arquivo).ok) throw std::runtime_error("Sintegra não montou");
            },
            [&arquivo] {
                Soma s;
                for (const QString& r : arquivo.registros) {
                    if (r.startsWith(QLatin1String("50")))
                        s.mais(r.mid(56, 13).toDouble() / 100);
                    else if (r.startsWith(QLatin1String("54")))
                        s.mais(r.mid(62, 12).toDouble() / 100);
                }
                return s;
            },
            [&pisos = b.pisos, mes] {
                return pisos.sintegra(mes.toString(Qt::ISODate).toStdString(),
                                      mes.addMonths(1).toString(Qt::ISODate).toStdString());
            });
    }
    // The inventory at the end of the busy month and the products' register: records 74 and 75
    // of every product of the unit (records 50 to 54 are the cases above).
    fiscal::ArquivoSintegra& inventario = b.sintegras["Sintegra202403Inventario"];
    registrarParLido(
        b.r, "Sintegra202403Inventario",
        [&inventario] {
            fiscal::FiltroSintegra f;
            f.unidade = empresa::kUnidade;
            f.inicio = empresa::kMesGrande;
            f.fim = empresa::kMesGrande.addMonths(1).addDays(-1);
            f.tipo50 = f.tipo51 = false;
            f.tipo74 = f.tipo75 = true;
            f.dataInventario = f.fim;
            if (!fiscal::gfMontarSintegra(f, inventario).ok) throw std::runtime_error("Sintegra não montou");
        },
        [&inventario] {
            Soma s;
            for (const QString& r : inventario.registros) {
                if (r.startsWith(QLatin1String("74")))
                    s.mais(r.mid(24, 13).toDouble() / 1000 + r.mid(37, 13).toDouble() / 100);
                else if (r.startsWith(QLatin1String("75")))
                    s.mais(r.mid(104, 4).toDouble() / 100 + r.mid(113, 13).toDouble() / 100);
            }
            return s;
        },
        [&pisos = b.pisos, abril = empresa::kMesGrande.addMonths(1).toString(Qt::ISODate).toStdString()] {
            return pisos.inventario(abril);
        });
}

// The daily processing and its floor, each undone after its run.
void registrarProcessamentoDiario(Bancada& b)
{
    const auto registrar = [&b](const char* nome, std::function<bool()> processar, long* atrasados) {
        benchmark::RegisterBenchmark(nome,
                                     [&b, processar, atrasados](benchmark::State& state) {
                                         for (auto _ : state) {
                                             if (!processar()) state.SkipWithError("não processou");
                                             state.PauseTiming();
                                             *atrasados =
                                                 b.pisos.contar("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 3");
                                             desfazerProcessamento(b.bruto);
                                             state.ResumeTiming();
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3);
    };
    registrar(
        "BM_ProcessamentoDiario",
        [] { return contas::gfProcessarDiario() == contas::ResultadoProcessamento::Processado; }, &b.r.atrasados);
    registrar(
        "BM_ProcessamentoDiarioPiso",
        [&b] {
            b.pisos.processamento("2024-12-10");
            return true;
        },
        &b.r.atrasadosPiso);
}

// Three runs a window; one in a process of its own started for its first opening.
int repeticoesJanela = 3;
constexpr const char* kPrimeiraAbertura = "--primeira-abertura";

template <class Medir>
void registrarJanela(const std::string& nome, Medir medir)
{
    benchmark::RegisterBenchmark(nome.c_str(), medir)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(repeticoesJanela);
}

// A window opened once in a fresh process of this program, as a user opens it once in a program
// just started: the medians above are of runs after its statements' pages, its heap and the
// file's pages were warmed by the runs before. Prints the child's lines of that window.
void imprimirPrimeiraAbertura(const bench::Medianas& medianas, const char* benchmark, const char* linha)
{
    if (medianas.repeticoes(std::string(benchmark)) == 0) return;
    QProcess filho;
    filho.setProcessChannelMode(QProcess::SeparateChannels);
    filho.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kPrimeiraAbertura),
                 QStringLiteral("--benchmark_filter=^%1/").arg(QLatin1String(benchmark))});
    if (!filho.waitForFinished(1800000)) {
        std::printf("%s numa abertura num processo próprio: sem medida\n", benchmark);
        return;
    }
    for (const QByteArray& l : filho.readAllStandardOutput().split('\n'))
        if (l.contains(linha)) std::printf("  numa primeira abertura num processo próprio: %s\n", l.constData());
}

// A window's floor, in the place and shape its window had (a default one when the window
// did not run); its texts are read back untimed, as the window's are.
using AbrirPiso = std::function<std::unique_ptr<empresa::TelaPiso>(const empresa::FormaJanela&)>;
void registrarPisoJanela(std::map<std::string, MedidaJanela>& janelas, const std::string& nome, AbrirPiso abrir)
{
    registrarJanela("BM_Janela" + nome + "Piso", [&janelas, nome, abrir](benchmark::State& s) {
        MedidaJanela& m = janelas[nome];
        for (auto _ : s) {
            std::unique_ptr<empresa::TelaPiso> tela = abrir(m.forma);
            s.PauseTiming();
            if (!tela->pintada()) s.SkipWithError("o piso não se pintou");
            m.textosPiso = tela->impressao();
            tela.reset();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            s.ResumeTiming();
        }
    });
}

// The windows that show those lists, opened as a user opens them, each beside its floor.
void registrarJanelas(Bancada& b, const empresa::PisosJanela& pisosJanela)
{
    std::map<std::string, MedidaJanela>& janelas = b.r.janelas;
    // The globals a window reads when it is made are set before it is made.
    registrarJanela("BM_JanelaGerenciadorContas", [&janelas](benchmark::State& s) {
        gsParametro1 = QStringLiteral("Receber");
        medirJanela<frmGerenciadorContas>(
            s, janelas["GerenciadorContas"], [](frmGerenciadorContas& f) { f.mostrar(); },
            [](frmGerenciadorContas& f) { return f.grdConta->preenchendo(); },
            [](frmGerenciadorContas& f) { return somaGrade(f.grdConta, 8); },
            [](frmGerenciadorContas& f) { return f.grdConta; });
    });
    registrarPisoJanela(janelas, "GerenciadorContas",
                        [&pisosJanela](const empresa::FormaJanela& f) { return pisosJanela.contas(f); });
    registrarJanela("BM_JanelaPesquisaProdutos", [&janelas](benchmark::State& s) {
        gsParametro1 = QStringLiteral("Pesquisa de Produtos");
        medirJanela<frmLisPro>(
            s, janelas["PesquisaProdutos"],
            [](frmLisPro& f) {
                f.mostrar();
                f.chkNacional->click();
            },
            [](frmLisPro& f) { return f.grdLista->preenchendo(); },
            [](frmLisPro& f) { return somaGrade(f.grdLista, 3); }, [](frmLisPro& f) { return f.grdLista; });
    });
    registrarPisoJanela(janelas, "PesquisaProdutos",
                        [&pisosJanela](const empresa::FormaJanela& f) { return pisosJanela.produtos(f); });
    registrarJanela("BM_JanelaPesquisaPessoas", [&janelas](benchmark::State& s) {
        medirJanela<frmBCli>(
            s, janelas["PesquisaPessoas"],
            [](frmBCli& f) {
                f.mostrar();
                f.optJuridica->setChecked(true);
                f.chkCliente->setChecked(true);
                f.btnMontar->click();
            },
            [](frmBCli& f) { return f.grdPessoa->preenchendo(); },
            [](frmBCli& f) { return somaGrade(f.grdPessoa, -1); }, [](frmBCli& f) { return f.grdPessoa; });
    });
    registrarPisoJanela(janelas, "PesquisaPessoas",
                        [&pisosJanela](const empresa::FormaJanela& f) { return pisosJanela.pesquisaPessoas(f); });
    registrarJanela("BM_JanelaSelecaoPessoas", [&janelas](benchmark::State& s) {
        gsParametro1 = QStringLiteral("Clientes");
        gsParametro2 = QStringLiteral("1");
        medirJanela<frmPPessoa>(
            s, janelas["SelecaoPessoas"],
            [](frmPPessoa& f) {
                f.mostrar();
                f.ativar();
            },
            [](frmPPessoa& f) { return f.lstPessoa->preenchendo(); },
            [](frmPPessoa& f) {
                Soma s;
                for (int i = 0; i < f.lstPessoa->quantidade(); ++i) s.mais(f.lstPessoa->chave(i).mid(1).toDouble());
                return s;
            },
            [](frmPPessoa& f) { return f.lstPessoa; });
    });
    registrarPisoJanela(janelas, "SelecaoPessoas",
                        [&pisosJanela](const empresa::FormaJanela& f) { return pisosJanela.selecaoPessoas(f); });
    registrarJanela("BM_JanelaGerenciadorNFeAno", [&janelas](benchmark::State& s) {
        medirJanela<frmNFeGerenciador>(
            s, janelas["GerenciadorNFeAno"],
            [](frmNFeGerenciador& f) {
                f.mostrar();
                f.txtDataInicial->definirTexto(QStringLiteral("01/01/2024"));
                f.txtDataFinal->definirTexto(QStringLiteral("31/12/2024"));
                f.btnRaioPesquisa->click();
            },
            [](frmNFeGerenciador& f) { return f.lstItens->preenchendo(); },
            [](frmNFeGerenciador& f) {
                Soma s;
                for (int i = 0; i < f.lstItens->quantidade(); ++i)
                    s.mais(ui::Grade::numeroDoTexto(f.lstItens->texto(i, nfegerenciador::kColTotal)));
                return s;
            },
            [](frmNFeGerenciador& f) { return f.lstItens; });
    });
    registrarPisoJanela(janelas, "GerenciadorNFeAno", [&pisosJanela](const empresa::FormaJanela& f) {
        return pisosJanela.notas(f, "2024-01-01", "2025-01-01");
    });
    registrarJanela("BM_JanelaListaDeEstoque", [&janelas](benchmark::State& s) {
        medirJanela<frmLisEs>(
            s, janelas["ListaDeEstoque"], [](frmLisEs& f) { f.mostrar(), f.btnRaioFiltro->click(); },
            [](frmLisEs&) { return false; }, [](frmLisEs& f) { return somaGrade(f.grdLista, 3); },
            [](frmLisEs& f) { return f.grdLista; });
    });
    registrarPisoJanela(janelas, "ListaDeEstoque",
                        [&pisosJanela](const empresa::FormaJanela& f) { return pisosJanela.estoque(f, 160); });
}

// Where the detailed cash flow's time goes: the opening balance, the items, the run with its
// work rows, the page count and the first page.
void registrarFluxoCaixaAnaliticoPartes(Resultados& r)
{
    benchmark::RegisterBenchmark(
        "BM_FluxoCaixaAnaliticoPartes",
        [&r](benchmark::State& s) {
            for (auto _ : s) {
                relatorios::FiltroFluxoCaixa f;
                f.textoInicial = QStringLiteral("01/01/2024");
                f.textoFinal = QStringLiteral("31/12/2024");
                double t0 = cpuMs();
                const double saldo = relatorios::mfSaldoInicialResumido(f);
                double t1 = cpuMs();
                const auto itens = relatorios::gfLerItensFluxoCaixa(f);
                double t2 = cpuMs();
                relatorios::FluxoCaixa fl = relatorios::msImprimirAnalitico(f, 1);
                double t3 = cpuMs();
                r.analiticoPartes.linhas = fl.dados.quantidadeLinhas();
                r.analiticoPartes.total = fl.saldoFinal();
                auto rpt = relatorios::gfCriarRptFCXA();
                relatorios::gfPreencherResumoFluxo(*rpt, fl, QString());
                report::PaginasSobDemanda paginas(*rpt, fl.dados);
                double t4 = cpuMs();
                benchmark::DoNotOptimize(report::imagemDaPagina(paginas.pagina(0), 96));
                double t5 = cpuMs();
                // The whole document laid out, as the printer and the PDF take it.
                auto inteiro = relatorios::gfCriarRptFCXA();
                relatorios::gfPreencherResumoFluxo(*inteiro, fl, QString());
                const int paginasInteiras = inteiro->gerar(fl.dados).quantidadePaginas();
                double t6 = cpuMs();
                std::printf("fluxo analítico de 2024, partes (ms de processador): saldo de abertura %.1f (%.2f), "
                            "itens %.1f (%d), execução com o trabalho %.1f, contagem das páginas %.1f, primeira "
                            "página %.1f; o relatório inteiro montado em %.1f (%d páginas)\n",
                            t1 - t0, saldo, t2 - t1, int(itens.size()), t3 - t2, t4 - t3, t5 - t4, t6 - t5,
                            paginasInteiras);
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(2);
}

// A line added to the open sale of the working day, as the transaction form saves it: the
// line with its taxes, the header's totals, the installments and the client's credit, on the
// firm's million lines and half a million titles. The line goes out again between runs.
void registrarLinhaVenda(Bancada& b)
{
    const int vendaAberta = empresa::vendaEmAberto(empresa::tamanho());
    const std::string tirarLinha =
        "DELETE FROM TransacaoProduto WHERE TransacaoID = " + std::to_string(vendaAberta) + " AND ProdutoID = 600";
    benchmark::RegisterBenchmark("BM_GravarLinhaVenda",
                                 [&b, vendaAberta, tirarLinha](benchmark::State& state) {
                                     transacoes::Venda modelo;
                                     transacoes::definirModo(modelo,
                                                             transacoes::modoDaAbertura(2, QStringLiteral("V"), 0));
                                     modelo.permissao = 1;
                                     modelo.ufUnidade = QStringLiteral("GO");
                                     if (!transacoes::msMontar(modelo, vendaAberta).encontrada
                                         || transacoes::escolherProduto(modelo, 600, transacoes::OrigemProduto::Lista,
                                                                        {})
                                                != transacoes::EscolhaProduto::Escolhida) {
                                         state.SkipWithError("a venda não carregou");
                                         return;
                                     }
                                     modelo.linha.quantidade = 2;
                                     if (!transacoes::completarImpostosLinha(modelo, {})) {
                                         state.SkipWithError("a linha não passou");
                                         return;
                                     }
                                     transacoes::definirTributacaoLinha(modelo);
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         bruto::executar(b.bruto, tirarLinha);
                                         transacoes::Venda v = modelo;
                                         state.ResumeTiming();
                                         if (!transacoes::msInserirProduto(v).ok)
                                             state.SkipWithError("a linha não foi gravada");
                                     }
                                     b.r.linhaSalva = b.pisos.retratoVenda(vendaAberta);
                                     if (!b.pisos.guardarLinhaModelo(vendaAberta, 600))
                                         state.SkipWithError("a linha não ficou");
                                     bruto::executar(b.bruto, tirarLinha);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
    benchmark::RegisterBenchmark("BM_GravarLinhaVendaPiso",
                                 [&b, vendaAberta, tirarLinha](benchmark::State& state) {
                                     if (b.r.linhaSalva.empty()) {
                                         state.SkipWithError("sem a linha da rotina como modelo");
                                         return;
                                     }
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         bruto::executar(b.bruto, tirarLinha);
                                         state.ResumeTiming();
                                         b.pisos.gravarLinhaVenda(vendaAberta);
                                     }
                                     b.r.linhaSalvaPiso = b.pisos.retratoVenda(vendaAberta);
                                     bruto::executar(b.bruto, tirarLinha);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
}

const QDate kOutubro(2024, 10, 1), kNovembro(2024, 11, 1);

void fecharOutubro(benchmark::State& state)
{
    const tesouraria::EstadoFechamento e{QDate(), QDate(2024, 10, 1), QDate(2024, 11, 1)};
    if (!tesouraria::gfFecharMeses(e, e.primeiroMes, 1).ok) state.SkipWithError("não fechou outubro");
}

void reverter(Resultados& r, benchmark::State& state, const QDate& mes, const std::string& nome)
{
    const double cpu = cpuMs();
    QElapsedTimer relogio;
    relogio.start();
    if (!tesouraria::gfReverterFechamento(mes, 1).ok) state.SkipWithError("não reverteu");
    r.reversoes[nome].first.push_back(cpuMs() - cpu);
    r.reversoes[nome].second.push_back(double(relogio.nsecsElapsed()) / 1e6);
}

// The month closing of November 2024 through its routine and its window, twice: on a unit
// that never closed one (the whole history's balances) and after October was closed (the
// month's movements from October's snapshots). Each closing is undone by the program's
// reversal, timed apart; October's own closing and reversal are untimed.
void registrarFechamentoMes(Bancada& b)
{
    for (const bool seguinte : {false, true}) {
        const std::string sufixo = seguinte ? "AposMesFechado" : "";
        benchmark::RegisterBenchmark(("BM_FechamentoMes" + sufixo).c_str(),
                                     [&b, seguinte, sufixo](benchmark::State& state) {
                                         for (auto _ : state) {
                                             state.PauseTiming();
                                             if (seguinte) fecharOutubro(state);
                                             state.ResumeTiming();
                                             const std::optional<tesouraria::EstadoFechamento> e =
                                                 tesouraria::gfLerEstadoFechamento();
                                             if (!e || !tesouraria::gfFecharMeses(*e, kNovembro, 1).ok) {
                                                 state.SkipWithError("não fechou");
                                                 break;
                                             }
                                             state.PauseTiming();
                                             b.r.fechamento = std::to_string(b.pisos.contar(
                                                                  "SELECT COUNT(*) FROM SaldoProduto WHERE "
                                                                  "MesFechamento = '2024-11-01'"))
                                                              + " saldos de produto";
                                             reverter(b.r, state, kNovembro, "FechamentoMes" + sufixo);
                                             if (seguinte && !tesouraria::gfReverterFechamento(kOutubro, 1).ok)
                                                 state.SkipWithError("não reverteu outubro");
                                             state.ResumeTiming();
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(1);
        // The same closing from its window: the month typed, both questions and the closing's
        // message answered, the progress moving as it runs.
        benchmark::RegisterBenchmark(("BM_JanelaFechamentoMes" + sufixo).c_str(),
                                     [&b, seguinte, sufixo](benchmark::State& state) {
                                         for (auto _ : state) {
                                             state.PauseTiming();
                                             if (seguinte) fecharOutubro(state);
                                             state.ResumeTiming();
                                             frmFecLt& f = ui::formulario<frmFecLt>();
                                             f.mostrar();
                                             f.definirTag(QStringLiteral("1"));
                                             f.txtMesFinal->definirTexto(QStringLiteral("11/2024"));
                                             b.roteiro.esperarQualquerMensagem(ui::Resposta::Sim);
                                             b.roteiro.esperarQualquerMensagem(ui::Resposta::Sim);
                                             b.roteiro.esperarQualquerMensagem(ui::Resposta::Ok);
                                             f.btnProcessar->click();
                                             state.PauseTiming();
                                             b.roteiro.verificarConsumido();
                                             f.descarregar();
                                             QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                                             reverter(b.r, state, kNovembro, "JanelaFechamentoMes" + sufixo);
                                             if (seguinte && !tesouraria::gfReverterFechamento(kOutubro, 1).ok)
                                                 state.SkipWithError("não reverteu outubro");
                                             state.ResumeTiming();
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(1);
    }
}

// The cash flow of 2024 in its three layouts from its window, each beside its floor; the detailed
// one also through the scripted seam, as the harness measured it before, for what that left out.
void registrarFluxoCaixa(Bancada& b)
{
    const char* const modelosFluxo[] = {"Analitico", "Resumido", "EntradasSaidas"};
    for (int modelo = 0; modelo < 3; ++modelo) {
        const std::string nome = modelosFluxo[modelo];
        for (const bool programa : {true, false}) {
            if (!programa && modelo != 0) continue;
            const std::string chave = nome + (programa ? "" : "Roteiro");
            MedidaFluxo& m = b.r.fluxos[chave];
            m.titulo = "fluxo de caixa " + nome + " de 2024" + (programa ? "" : ", pelo roteiro de testes");
            m.nomeCaminho = "BM_JanelaFluxoCaixa" + chave;
            m.nomePiso = "BM_JanelaFluxoCaixa" + nome + "Piso";
            registrarJanela(m.nomeCaminho, [&b, &m, modelo, programa](benchmark::State& s) {
                medirFluxo(s, b.roteiro, modelo, programa, m);
            });
        }
        registrarJanela("BM_JanelaFluxoCaixa" + nome + "Piso", [&b, modelo, nome](benchmark::State& s) {
            for (auto _ : s) b.r.fluxos[nome].piso = b.pisos.fluxoCaixa(modelo, "2024-01-01", "2025-01-01", kHD);
        });
    }
}

// "Contas a Receber › Lançamentos" at its default, the working date's month, from its window to
// its first page painted, beside its floor; and its core alone.
void registrarListagemTitulos(Bancada& b)
{
    MedidaFluxo& m = b.r.fluxos["Lancamentos"];
    m.titulo = "listagem de títulos a receber (Lançamentos) de dez. 2024";
    m.nomeCaminho = "BM_JanelaLancamentos";
    m.nomePiso = "BM_JanelaLancamentosPiso";
    registrarJanela(m.nomeCaminho, [&b, &m](benchmark::State& s) {
        // The mode and the screen the hub gives it, read when the window is made.
        gsParametro1 = QStringLiteral("Receber");
        glTelaID = 106;
        medirRelatorio<frmRLanc>(
            s, b.roteiro, true, m,
            [](frmRLanc& f) {
                f.mostrar();
                f.definirTag(QStringLiteral("1"));
            },
            [](frmRLanc&) { return QString(); });
    });
    const std::string hoje = gfHoje().toString(Qt::ISODate).toStdString();
    registrarJanela("BM_JanelaLancamentosPiso", [&b, &m, hoje](benchmark::State& s) {
        for (auto _ : s) m.piso = b.pisos.lancamentos("2024-12-01", "2025-01-01", hoje, kHD);
    });
    registrarPar(
        b.r, "LancamentosDoMes",
        [] {
            relatorios::FiltroLancamentos f;
            f.textoInicial = QStringLiteral("01/12/2024");
            f.textoFinal = QStringLiteral("31/12/2024");
            const relatorios::ListagemLancamentos l = relatorios::gfMontarListagemLancamentos(f);
            Soma s;
            for (int i = 0; i < l.dados.quantidadeLinhas(); ++i)
                s.mais(l.dados.valor(i, "ValorOriginalSaldo").toDouble());
            return s;
        },
        [&pisos = b.pisos, hoje] { return pisos.lancamentos("2024-12-01", "2025-01-01", hoje, kHD); });
}

// Each path's output against its floor's, the windows' beside them.
void imprimirConferencias(const Resultados& r, const bench::Medianas& medianas)
{
    for (const auto& [nome, saidas] : r.conferencias) empresa::conferir(nome.c_str(), saidas.first, saidas.second);
    std::printf("ProcessamentoDiario: caminho %ld atrasados, piso %ld: %s\n", r.atrasados, r.atrasadosPiso,
                r.atrasados == r.atrasadosPiso ? "conferem" : "DIFEREM");
    for (const auto& [nome, m] : r.janelas) {
        const auto it = r.conferencias.find(nome);
        if (it != r.conferencias.end()) empresa::conferir(("Janela" + nome).c_str(), m.linhas, it->second.second);
        // Only when both ran: a filtered run may leave one out.
        if (medianas.repeticoes("BM_Janela" + nome) > 0 && medianas.repeticoes("BM_Janela" + nome + "Piso") > 0)
            empresa::conferir(("Janela" + nome + ", textos").c_str(), m.textos, m.textosPiso);
    }
}

// The lists' and the windows' times against their floors.
void imprimirRazoes(const Resultados& r, const bench::Medianas& medianas)
{
    for (const auto& [nome, saidas] : r.conferencias)
        medianas.imprimirRazao(nome.c_str(), "BM_" + nome, "BM_" + nome + "Piso", 2);
    medianas.imprimirRazao("ProcessamentoDiario", "BM_ProcessamentoDiario", "BM_ProcessamentoDiarioPiso", 2);
    for (const auto& [nome, m] : r.janelas) {
        // Judged on the wall clock, as the user waits; the processor's share beside it.
        const double inteira = medianas.parede("BM_Janela" + nome);
        std::printf("janela %s: primeira tela %.1f ms (processador %.1f), inteira %.1f ms (processador %.1f): %s de "
                    "2 s\n",
                    nome.c_str(), mediana(m.primeiraTelaParede), mediana(m.primeiraTela), inteira,
                    medianas.cpu("BM_Janela" + nome), inteira < 2000 ? "abaixo" : "ACIMA");
        if (r.conferencias.count(nome))
            medianas.imprimirRazao(("janela " + nome).c_str(), "BM_Janela" + nome, "BM_" + nome + "Piso", 2);
        medianas.imprimirRazao(("janela " + nome + " contra o seu piso").c_str(), "BM_Janela" + nome,
                               "BM_Janela" + nome + "Piso", 2);
    }
}

// The open sale's line, the month closings and the cash flows.
void imprimirGravacoesEFluxos(Resultados& r, const bench::Medianas& medianas)
{
    if (!r.linhaSalva.empty() && !r.linhaSalvaPiso.empty()) {
        std::printf("linha da venda em aberto: a rotina deixou %s; o piso, %s: %s\n", r.linhaSalva.c_str(),
                    r.linhaSalvaPiso.c_str(), r.linhaSalva == r.linhaSalvaPiso ? "conferem" : "DIFEREM");
        medianas.imprimirRazao("linha da venda em aberto", "BM_GravarLinhaVenda", "BM_GravarLinhaVendaPiso", 2);
    }
    for (const char* caminho : {"JanelaFechamentoMes", "FechamentoMes"})
        for (const char* sufixo : {"", "AposMesFechado"}) {
            const std::string nome = std::string(caminho) + sufixo;
            if (medianas.repeticoes("BM_" + nome) == 0) continue;
            const auto& rev = r.reversoes[nome];
            std::printf("fechamento de nov. 2024 %s%s: %.1f ms de processador (parede %.1f), %s; reversão %.1f ms "
                        "(parede %.1f); sem piso\n",
                        *caminho == 'J' ? "pela janela" : "pela rotina", *sufixo ? " após out. fechado" : "",
                        medianas.cpu("BM_" + nome), medianas.parede("BM_" + nome), r.fechamento.c_str(),
                        mediana(rev.first), mediana(rev.second));
        }
    for (const auto& [nome, m] : r.fluxos) {
        if (m.cpu.empty()) continue;
        std::printf("%s: primeira página pintada em %.1f ms de processador (parede %.1f), %d páginas%s%s: %s de 2 s\n",
                    m.titulo.c_str(), mediana(m.cpu), mediana(m.parede), m.paginas,
                    m.saldoFinal.isEmpty() ? "" : ", saldo final ", qPrintable(m.saldoFinal),
                    mediana(m.parede) < 2000 ? "abaixo" : "ACIMA");
        std::printf("  a primeira das %d vezes: %.1f ms de processador (parede %.1f)\n", int(m.cpu.size()),
                    m.cpu.front(), m.parede.front());
        // The scripted run's floor is the program's run's.
        const auto piso = r.fluxos.find(nome.ends_with("Roteiro") ? nome.substr(0, nome.size() - 7) : nome);
        if (piso == r.fluxos.end() || piso->second.piso.linhas == 0) continue;
        if (!m.saldoFinal.isEmpty()) {
            const double saldo = ui::Grade::numeroDoTexto(m.saldoFinal);
            std::printf("%s: saldo final da janela %.2f, do piso %.2f (%ld linhas de trabalho): %s\n", m.titulo.c_str(),
                        saldo, piso->second.piso.total, piso->second.piso.linhas,
                        qRound64(saldo * 100) == qRound64(piso->second.piso.total * 100) ? "conferem" : "DIFEREM");
        } else {
            std::printf("%s: o piso leu %ld linhas de trabalho\n", m.titulo.c_str(), piso->second.piso.linhas);
        }
        medianas.imprimirRazao((m.titulo + " contra o seu piso").c_str(), m.nomeCaminho, m.nomePiso, 2);
    }
    if (r.analiticoPartes.linhas > 0 && r.fluxos.count("Analitico") && r.fluxos["Analitico"].piso.linhas > 0)
        empresa::conferir("FluxoCaixaAnalitico, linhas e saldo", r.analiticoPartes, r.fluxos["Analitico"].piso);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows are opened as a user opens them, on the screen the program is made for.
    ui::teste::prepararTelas(argc, argv);
    ui::DialogosRoteiro roteiro; // no prompt is expected; one would throw
    ui::definirDialogos(&roteiro);
    empresa::instalarDialogosDoPrograma();
    empresa::JanelaPrincipalBancada janela;
    ui::definirServicos(&janela);
    gsTipoAcesso = QStringLiteral("ACCESS");
    gsNumeroHD = QString::fromLatin1(kHD);
    glUsuarioID = 2;
    glGrupoUsuarioID = 1;
    giNivelExperiencia = 2;
    gdtDataTrabalho = empresa::kTrabalho;
    gfDefinirBaixaTitulosNegociados(gfBaixarTitulosNegociados);
    bool filho = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], kPrimeiraAbertura) == 0) {
            filho = true;
            repeticoesJanela = 1;
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            break;
        }
    benchmark::Initialize(&argc, argv);
    bench::Medianas medianas;
    Resultados resultados;
    sqlite3* bruto = nullptr;
    try {
        const QString arquivo = empresa::baseDaEmpresa();
        if (sqlite3_open(QFile::encodeName(arquivo).constData(), &bruto) != SQLITE_OK)
            throw std::runtime_error("não abriu a base");
        db::sqlite::registrarFuncoesTexto(bruto);
        sqlite3_busy_timeout(bruto, 5000);
        bruto::executar(bruto, "PRAGMA foreign_keys = ON");
        const empresa::Pisos pisos(bruto);
        desfazerProcessamento(bruto);
        imprimirContagensEPlanos(pisos);
        db::ParametrosConexao p;
        p.tipoAcesso = gsTipoAcesso;
        p.arquivo = arquivo;
        goConexao = db::Conexao::abrir(p);

        Bancada bancada{roteiro, bruto, pisos, resultados, {}};
        registrarListas(bancada);
        registrarRelatoriosFinanceiros(bancada);
        registrarSintegra(bancada);
        registrarProcessamentoDiario(bancada);
        const empresa::PisosJanela pisosJanela(bruto);
        registrarJanelas(bancada, pisosJanela);
        registrarFluxoCaixaAnaliticoPartes(resultados);
        registrarLinhaVenda(bancada);
        registrarFechamentoMes(bancada);
        registrarFluxoCaixa(bancada);
        registrarListagemTitulos(bancada);

        benchmark::RunSpecifiedBenchmarks(&medianas);
        goConexao->fechar();
        goConexao.reset();
        sqlite3_close(bruto);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("\n");
    imprimirConferencias(resultados, medianas);
    std::printf("\n");
    imprimirRazoes(resultados, medianas);
    imprimirGravacoesEFluxos(resultados, medianas);
    if (!filho) {
        std::printf("\n");
        imprimirPrimeiraAbertura(medianas, "BM_JanelaGerenciadorContas", "janela GerenciadorContas: primeira tela");
        imprimirPrimeiraAbertura(medianas, "BM_JanelaFluxoCaixaAnalitico", "primeira página pintada");
        imprimirPrimeiraAbertura(medianas, "BM_JanelaLancamentos", "primeira página pintada");
    }
    ui::definirServicos(nullptr);
    ui::definirDialogos(nullptr);
    return 0;
}
