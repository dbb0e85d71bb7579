#include "calculation/point_loop.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <vector>

#include "calculation/calc_progress.h"
#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "calculation/point_stresses.h"
#include "calculation/results_file.h"
#include "calculation/step_results.h"
#include "calculation/work_files.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "numerics/column_load_model.h"
#include "numerics/column_values.h"
#include "numerics/ground_model.h"
#include "task/task_data/task_model.h"

namespace {

// Two depths closer than this are one boundary.
constexpr float coinciding_boundaries = 0.0001f;

float fill_bottom(std::int32_t kc) {
  return kc > 0 ? task_model.rect_fill_bottom[kc] : task_model.circ_fill_bottom[-kc];
}

// The first layer whose bottom lies below depth f; 0 when none does.
std::int32_t first_layer_below(const BoundaryLevels& levels, float f) {
  for (std::int32_t j = 1; j <= task_model.layer_count; ++j)
    if (levels[j] > f) return j;
  return 0;
}

// Overburden over one profile: h(n) is half the weight of slice n, so that
// point n carries the overburden at the middle of its slice.
void overburden_of_profile(const DepthTable& depth, const Table<std::int32_t, depth_row_slots>& last,
                           float water, DepthTable& out) {
  const std::int32_t n_last = last_depth_point(last);
  out[0] = 0.0f;
  float h_prev = 0.0f;
  for (std::int32_t n = 1; n <= n_last; ++n) {
    const std::int32_t row = column_values::row_of_slice(last, 1, n);
    const float gamma =
        depth[n] > water ? task_model.layer_buoyant_weight[row] : task_model.layer_unit_weight[row];
    const float h = gamma * (depth[n] - depth[n - 1]) * 0.5f;
    out[n] = out[n - 1] + h_prev + h;
    h_prev = h;
  }
}

void fail(std::int32_t code) { raise_point_message(code); }

// A negative vertical load is an unloading.
bool unloaded(std::int32_t encloser, float own_load, std::int32_t step) {
  if (encloser > 0) return task_model.rect_load_v[encloser][step] < 0.0f;
  if (encloser < 0) return task_model.circ_load_v[-encloser][step] < 0.0f;
  return own_load < 0.0f;
}

// An area nested in an area unloaded in the step counts as unimproved.
template <class Columns>
void switch_off(std::int32_t& fill_present, std::int32_t& improved, Columns& columns) {
  improved = 1;
  fill_present = 2;
  columns = 0;
}

// The area flags of step s as the calculation on one thread sees them
// within the step: the task's values, switched for the nested areas, and
// in a step of loads the unimproved areas without fill and columns.
void prepare_step_area_flags(std::int32_t s, StepAreaFlags& f) {
  const TaskModel& m = task_model;
  f.rect_fill_present = m.rect_fill_present;
  f.rect_improved = m.rect_improved;
  f.column_count_real = calc_work.column_count_real;
  f.circ_fill_present = m.circ_fill_present;
  f.circ_improved = m.circ_improved;
  f.circ_column_count = m.circ_column_count;
  const std::int32_t rects = std::clamp(m.rect_area_count, 0, max_rect_slots);
  const std::int32_t circles = std::clamp(m.circ_area_count, 0, max_circles);
  for (std::int32_t a = 1; a <= rects; ++a)
    if (unloaded(m.rect_encloser[a], m.rect_load_v[a][s], s))
      switch_off(f.rect_fill_present[a], f.rect_improved[a], f.column_count_real[a]);
  for (std::int32_t a = 1; a <= circles; ++a)
    if (unloaded(m.circ_encloser[a], m.circ_load_v[a][s], s))
      switch_off(f.circ_fill_present[a], f.circ_improved[a], f.circ_column_count[a]);
  if (m.load_step_kind[s] > 4) return;
  if (m.rect_area_count != 0) {
    for (std::int32_t i = 1; i <= last_rect_area_with_strips(); ++i)
      column_values::clear_unimproved_area(f.rect_improved[i], f.rect_fill_present[i], &f.column_count_real[i]);
  }
  for (std::int32_t i = 1; i <= circles; ++i)
    column_values::clear_unimproved_area(f.circ_improved[i], f.circ_fill_present[i], nullptr);
}

// The tables of the previous point that the next one must find at zero.
void reset_point_tables() {
  PointProfiles& p = point_context.profiles;
  for (DepthTable* t : {&p.depth, &p.depth_col, &p.stress_start, &p.stress_start_b, &p.stress_start_col,
                        &p.stress_total, &p.stress_total_b, &p.stress_total_col, &p.stress_max,
                        &p.stress_max_b, &p.stress_max_col, &p.settlement_total,
                        &p.settlement_total_col})
    t->fill(0.0f);
}

// A point record as the calculation may use it: its areas index the task's
// tables, so a damaged record must not reach them.
bool read_valid_point(PointRecord& record) {
  if (!read_point_record(record)) return false;
  const auto valid_area = [](std::int32_t a) { return a >= -max_circles && a <= max_rect_slots; };
  return valid_area(record.k) && valid_area(record.kc);
}

// One point of the run as a worker calculates it, and what it leaves for
// the commit: the results of every step it finished, its messages, a fatal
// error, and its profiles as they were at its end.
struct PointJob {
  std::int32_t index = 0;
  PointRecord record;
  PointRecording recording;
  std::vector<StepResults> steps;
  std::vector<float> rows;
  std::exception_ptr fatal;
  PointProfiles final_profiles{};
  bool done = false;
};

// The levels of the point's ground model, kept by each worker from one
// point to the next as the calculation on one thread keeps them.
struct PointLevels {
  BoundaryLevels levels{}, a{}, b{}, c{};
  GroundwaterPair gw{}, ga{}, gb{}, gc{};
};

// The soil column of the job's point and every load step on it, until the
// first step that fails or whose surface settlement is infinite.
void calculate_point(PointJob& job, PointLevels& l, std::span<const StepAreaFlags> step_flags) {
  const TaskModel& m = task_model;
  const float x = job.record.x;
  const float y = job.record.y;
  std::int32_t k = job.record.k;
  std::int32_t kc = job.record.kc;
  const std::size_t rows = static_cast<std::size_t>(std::clamp(m.layer_count, 0, max_layers)) + 1;
  std::int32_t t = 0;
  find_mesh_triangle(x, y, t);
  if (point_failed()) return;
  interpolate_layer_levels(std::span(l.levels).first(rows), x, y, t, std::span(l.a).first(rows),
                           std::span(l.b).first(rows), std::span(l.c).first(rows));
  if (k > 0 && l.levels[0] > m.rect_level[k]) {
    raise_point_message_value(5042, k);
    return;
  }
  if (k < 0 && l.levels[0] > m.circ_level[-k]) {
    raise_point_message_value(5043, -k);
    return;
  }
  interpolate_groundwater_levels(l.gw, x, y, t, l.ga, l.gb, l.gc);
  build_depth_points(x, y, l.levels, l.gw, k, kc);
  if (point_failed()) return;
  compute_geostatic_stress(l.gw);
  if (point_failed()) return;
  for (std::int32_t s = 1; s <= m.load_step_count; ++s) {
    point_context.area_flags = &step_flags[static_cast<std::size_t>(s)];
    compute_point_stresses(0, s, x, y, k, kc, l.gw);
    if (point_failed()) return;
    if (m.method == 1) integrate_point_settlement(s, k, kc);
    accumulate_step_results(s);
    StepResults& r = job.steps.emplace_back();
    take_step_results(job.index, k, job.rows, r);
    if (step_results_infinite(r)) return;
  }
}

void run_point_job(PointJob& job, PointLevels& levels, std::span<const StepAreaFlags> step_flags) {
  job.recording.clear();
  job.steps.clear();
  job.rows.clear();
  job.fatal = nullptr;
  point_context.recording = &job.recording;
  reset_point_tables();
  try {
    calculate_point(job, levels, step_flags);
  } catch (...) {
    job.fatal = std::current_exception();
  }
  point_context.area_flags = nullptr;
  point_context.recording = nullptr;
  job.final_profiles = point_context.profiles;
}

// Worker threads calculate the points ahead of the committing thread, at
// most `window` points beyond the one it waits for; the committing thread
// reads the records and hands them out in the order of the points file.
class PointWorkers {
 public:
  PointWorkers(std::int32_t threads, std::int32_t window, std::vector<StepAreaFlags> step_flags)
      : jobs_(static_cast<std::size_t>(window)), step_flags_(std::move(step_flags)) {
    fenv_t environment;
    fegetenv(&environment);
    try {
      for (std::int32_t i = 0; i < threads; ++i)
        threads_.emplace_back([this, environment] { work(environment); });
    } catch (const std::system_error&) {
      if (threads_.empty()) throw;  // with no worker no point could be calculated
    }
  }
  ~PointWorkers() { stop(); }
  PointWorkers(const PointWorkers&) = delete;
  PointWorkers& operator=(const PointWorkers&) = delete;

  std::int32_t window() const { return static_cast<std::int32_t>(jobs_.size()); }
  PointJob& job(std::int32_t index) { return jobs_[static_cast<std::size_t>(index) % jobs_.size()]; }

  // Hands out point `index`, whose record is in its job.
  void hand_out(std::int32_t index) {
    {
      const std::lock_guard lock(mutex_);
      job(index).done = false;
      handed_out_ = index;
    }
    work_ready_.notify_one();
  }

  PointJob& wait_for(std::int32_t index) {
    std::unique_lock lock(mutex_);
    PointJob& j = job(index);
    done_.wait(lock, [&] { return j.done; });
    return j;
  }

  // Ends the workers once their current points are done.
  void stop() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& t : threads_)
      if (t.joinable()) t.join();
  }

 private:
  void work(fenv_t environment) {
    fesetenv(&environment);
    PointLevels levels;
    for (;;) {
      PointJob* j = nullptr;
      {
        std::unique_lock lock(mutex_);
        work_ready_.wait(lock, [&] { return stopping_ || next_ <= handed_out_; });
        if (stopping_) return;
        j = &job(next_++);
      }
      run_point_job(*j, levels, step_flags_);
      {
        const std::lock_guard lock(mutex_);
        j->done = true;
      }
      done_.notify_one();
    }
  }

  std::vector<PointJob> jobs_;
  const std::vector<StepAreaFlags> step_flags_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable done_;
  std::int32_t handed_out_ = 0;  // the points up to this one are handed out
  std::int32_t next_ = 1;        // the next point a worker takes
  bool stopping_ = false;
};

// What the committed points changed in the shared data, put in place once
// no worker runs any more, as the calculation on one thread leaves it.
class CommittedState {
 public:
  void add(const PointJob& job) {
    const PointRecording& r = job.recording;
    if (r.ground_level_set) ground_level_ = r.ground_level;
    if (r.fill_curves_set) fill_curves_area_ = r.fill_curves_area;
    strips_normalised_ = strips_normalised_ || r.strips_normalised;
    defaulted_.insert(r.defaulted_factors.begin(), r.defaulted_factors.end());
    last_ = &job;
  }

  void reset_tables() { reset_tables_ = true; }

  // Once the workers have stopped. The last committed job is still whole
  // then: its slot goes to a worker again only on the way to committing the
  // next point, and no way out lies between the two.
  void apply() const {
    TaskModel& m = task_model;
    if (ground_level_) m.rect_level[0] = *ground_level_;
    if (fill_curves_area_) set_task_fill_curves(*fill_curves_area_);
    for (float* factor : defaulted_) *factor = 1.0f;
    if (strips_normalised_ && m.rect_area_count != 0) {
      for (std::int32_t i = m.rect_area_count + 1; i <= last_rect_area_with_strips(); ++i)
        column_values::clear_unimproved_area(m.rect_improved[i], m.rect_fill_present[i],
                                             &calc_work.column_count_real[i]);
    }
    if (last_) point_context.profiles = last_->final_profiles;
    if (reset_tables_) reset_point_tables();
  }

 private:
  std::optional<float> ground_level_;
  std::optional<std::int32_t> fill_curves_area_;
  bool strips_normalised_ = false;
  std::unordered_set<float*> defaulted_;
  const PointJob* last_ = nullptr;
  bool reset_tables_ = false;
};

}  // namespace

EnclosedAreaSwitch::EnclosedAreaSwitch(std::int32_t step, std::int32_t rect_last)
    : rects_(std::clamp(rect_last, 0, max_rect_slots)),
      circles_(std::clamp(task_model.circ_area_count, 0, max_circles)) {
  TaskModel& m = task_model;
  for (std::int32_t a = 1; a <= rects_; ++a) {
    rect_[a] = {m.rect_fill_present[a], m.rect_improved[a], calc_work.column_count_real[a]};
    if (unloaded(m.rect_encloser[a], m.rect_load_v[a][step], step))
      switch_off(m.rect_fill_present[a], m.rect_improved[a], calc_work.column_count_real[a]);
  }
  for (std::int32_t a = 1; a <= circles_; ++a) {
    circ_[a] = {m.circ_fill_present[a], m.circ_improved[a], m.circ_column_count[a]};
    if (unloaded(m.circ_encloser[a], m.circ_load_v[a][step], step))
      switch_off(m.circ_fill_present[a], m.circ_improved[a], m.circ_column_count[a]);
  }
}

EnclosedAreaSwitch::~EnclosedAreaSwitch() {
  TaskModel& m = task_model;
  for (std::int32_t a = 1; a <= rects_; ++a) {
    m.rect_fill_present[a] = rect_[a].fill_present;
    m.rect_improved[a] = rect_[a].improved;
    calc_work.column_count_real[a] = rect_[a].columns;
  }
  for (std::int32_t a = 1; a <= circles_; ++a) {
    m.circ_fill_present[a] = circ_[a].fill_present;
    m.circ_improved[a] = circ_[a].improved;
    m.circ_column_count[a] = circ_[a].columns;
  }
}

void clear_point_profiles(BoundaryLevels& levels, GroundwaterPair& gw) {
  PointProfiles& p = point_context.profiles;
  for (DepthTable* t : {&p.depth, &p.depth_col, &p.stress_start, &p.stress_start_b, &p.stress_start_col,
                        &p.stress_total, &p.stress_total_b, &p.stress_total_col, &p.stress_max,
                        &p.stress_max_b, &p.stress_max_col, &p.stress_step, &p.stress_step_b,
                        &p.stress_step_col, &p.settlement_step, &p.settlement_step_col,
                        &p.settlement_total, &p.settlement_total_col})
    t->fill(0.0f);
  p.last_depth_index.fill(0);
  p.last_depth_index_col.fill(0);
  levels.fill(0.0f);
  gw[1] = gw[2] = 0.0f;
  const std::int32_t steps = std::clamp(task_model.load_step_count, 0, max_load_steps);
  for (std::int32_t s = 1; s <= steps; ++s) {
    calc_point_setup.char_point_counter_rect[s] = 0;
    calc_point_setup.char_point_counter_circ[s] = 0;
  }
}

bool read_calculation_point(float& x, float& y, std::int32_t& k, std::int32_t& kc,
                            std::int32_t& kind) {
  reset_point_tables();
  PointRecord record;
  if (!read_valid_point(record)) return false;
  x = record.x;
  y = record.y;
  k = record.k;
  kc = record.kc;
  kind = record.kind;
  return true;
}

void build_depth_points(float /*x*/, float /*y*/, const BoundaryLevels& levels,
                        const GroundwaterPair& gw, std::int32_t k, std::int32_t kc) {
  TaskModel& m = task_model;
  PointProfiles& p = point_context.profiles;
  const float ground = levels[0];
  if (k == 0) {
    // Kept for the point's results; the task keeps it only on one thread.
    if (PointRecording* r = point_context.recording) {
      r->ground_level_set = true;
      r->ground_level = ground;
    } else {
      m.rect_level[0] = ground;
    }
  }
  const float area_level = k >= 0 ? m.rect_level[k] : m.circ_level[-k];
  if (k != 0 && area_level < ground) {
    fail(5045);
    return;
  }
  const std::int32_t layers = std::clamp(m.layer_count, 0, max_layers);
  p.depth[0] = ground;
  for (std::int32_t j = 0; j <= layers; ++j) p.last_depth_index[j] = 0;
  const bool fill = column_values::fill_in_use(kc);
  std::int32_t j = fill ? 0 : 1;
  bool complete = layers == 0;
  std::int32_t n = 0;
  while (!complete) {
    ++n;
    if (n > max_depth_points) {
      fail(5970);
      return;
    }
    const float prev = p.depth[n - 1];
    float d = prev + m.strip_width;
    if (k != 0 && prev < area_level && area_level <= d) d = area_level;
    for (std::int32_t r = 1; r <= 2; ++r)
      if (prev < gw[r] && gw[r] <= d) d = gw[r];
    bool layer_test = true;
    if (kc != 0)
      for (const float level : {column_values::column_top(kc), column_values::column_bottom(kc)})
        if (prev < level && level < d) d = level;
    if (fill) {
      const float f = fill_bottom(kc);
      if (f > prev) {
        if (f <= d) {
          layer_test = f == d;
          d = f;
          p.last_depth_index[0] = n;
          j = first_layer_below(levels, f);
          if (j == 0) {
            // Every layer ends above the fill bottom: the column ends there.
            p.last_depth_index[layers] = n;
            complete = true;
            layer_test = false;
          }
        } else {
          layer_test = false;  // no layer boundary is placed above the fill bottom
        }
      }
    }
    if (layer_test && prev <= levels[j] && levels[j] <= d) {
      d = levels[j];
      p.last_depth_index[j] = n;
      while (j < layers && std::fabs(levels[j + 1] - levels[j]) <= coinciding_boundaries) {
        ++j;
        p.last_depth_index[j] = n;
      }
      if (j == layers)
        complete = true;
      else
        ++j;
    }
    p.depth[n] = d;
  }
  if (m.soil_improvement != 1) {
    for (std::int32_t i = 0; i <= n; ++i) p.depth_col[i] = p.depth[i];
    for (std::int32_t i = 0; i <= layers; ++i) p.last_depth_index_col[i] = p.last_depth_index[i];
  }
}

void compute_geostatic_stress(const GroundwaterPair& gw) {
  PointProfiles& p = point_context.profiles;
  overburden_of_profile(p.depth, p.last_depth_index, gw[1], p.stress_start);
  const std::int32_t last = last_depth_point(p.last_depth_index);
  for (std::int32_t n = 0; n <= last; ++n) {
    const float s = p.stress_start[n];
    p.stress_start_b[n] = p.stress_total[n] = p.stress_max[n] = s;
    p.stress_total_b[n] = p.stress_max_b[n] = s;
    p.geostatic_stress[n] = p.geostatic_stress_b[n] = s;
  }
  if (task_model.soil_improvement == 1) return;
  overburden_of_profile(p.depth_col, p.last_depth_index_col, gw[1], p.stress_start_col);
  const std::int32_t last_col = last_depth_point(p.last_depth_index_col);
  for (std::int32_t n = 0; n <= last_col; ++n) {
    const float s = p.stress_start_col[n];
    p.stress_total_col[n] = p.stress_max_col[n] = p.geostatic_stress_col[n] = s;
  }
}

std::int32_t calculation_threads() {
  const char* text = std::getenv("KOLVANE_CALC_THREADS");
  if (text && *text) {
    std::int32_t n = 0;
    const char* end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, n);
    if (error == std::errc() && at == end && n >= 1) return std::min(n, max_calculation_threads);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp<std::int32_t>(static_cast<std::int32_t>(cores), 1, max_calculation_threads);
}

void calculate_points(std::int32_t cancel_callback) {
  const TaskModel& m = task_model;
  if (!open_points_file_for_reading()) {
    fail(5965);
    return;
  }
  BoundaryLevels levels{};
  GroundwaterPair gw{};
  clear_point_profiles(levels, gw);
  const std::int32_t total =
      calc_point_setup.n_surface_points + m.point_count + calc_point_setup.n_section_points;
  show_point_total(total);

  std::vector<StepAreaFlags> step_flags(step_slots);
  const std::int32_t steps = std::clamp(m.load_step_count, 0, max_load_steps);
  for (std::int32_t s = 1; s <= steps; ++s) prepare_step_area_flags(s, step_flags[static_cast<std::size_t>(s)]);

  const std::int32_t threads = calculation_threads();
  CommittedState committed;
  {
    PointWorkers workers(threads, 4 * threads, std::move(step_flags));
    // Puts what the committed points changed in place on every way out,
    // a fatal error's included, once the workers have stopped.
    struct Commit {
      PointWorkers& workers;
      CommittedState& state;
      ~Commit() {
        workers.stop();
        state.apply();
      }
    } commit{workers, committed};

    std::int32_t handed_out = 0;
    std::int32_t unreadable = 0;  // the first record that cannot be read, 0 none yet
    for (std::int32_t i = 1; i <= total; ++i) {
      if (poll_calculation_cancel(cancel_callback)) return;
      show_point_progress(i, total, cancel_callback);
      while (unreadable == 0 && handed_out < std::min(total, i + workers.window() - 1)) {
        PointJob& job = workers.job(handed_out + 1);
        if (!read_valid_point(job.record)) {
          unreadable = handed_out + 1;
          break;
        }
        job.index = ++handed_out;
        workers.hand_out(handed_out);
      }
      if (i == unreadable) {
        committed.reset_tables();  // as reading the record does before it fails
        fail(5965);
        return;
      }
      const PointJob& job = workers.wait_for(i);
      committed.add(job);
      const PointRecord& r = job.record;
      for (std::size_t s = 0; s < job.steps.size(); ++s)
        write_step_results(job.steps[s], job.rows.data() + job.steps[s].first_row,
                           static_cast<std::int32_t>(s) + 1, r.x, r.y, r.k, r.kind);
      if (job.fatal) std::rethrow_exception(job.fatal);
      if (job.recording.failed) {
        for (const PointMessage& message : job.recording.messages)
          if (message.with_value)
            show_error_message_value(message.code, message.value);
          else
            show_error_message(message.code);
        program_state.error_state = 1;
        return;
      }
    }
  }
  close_points_file();
  if (!calc_work_files.surface.close()) fail(5965);
  show_calculation_progress(5);
}
