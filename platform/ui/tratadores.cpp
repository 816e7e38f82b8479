#include "platform/ui/tratadores.h"

#include <utility>

namespace ui {

namespace {

TratamentoDeErro& tratamento()
{
    static TratamentoDeErro t;
    return t;
}

} // namespace

TratamentoDeErro definirTratamentoDeErro(TratamentoDeErro pfTratamento)
{
    return std::exchange(tratamento(), std::move(pfTratamento));
}

bool executarTratador(const std::function<void()>& pfTratador)
{
    if (!tratamento()) {
        pfTratador();
        return true;
    }
    try {
        pfTratador();
        return true;
    } catch (const std::exception& e) {
        if (!tratamento()(e)) throw;
        return false;
    }
}

} // namespace ui
